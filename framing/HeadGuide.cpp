#include "HeadGuide.h"

#include "DocumentCatalogue.h"

HeadGuide HeadGuideOf(const HeadRule& rule, double heightMm)
{
    if (!(heightMm > 0))
        return IdentityPhotoHead;
    const BandMm head = rule.Head.Stated() ? rule.Head : IcaoHead(heightMm);
    BandMm crown = rule.Crown;
    if (!crown.Stated() && !rule.Eyes.Stated())
        crown = {HeadRuleMm::CrownFrom / HeadRuleMm::Photo * heightMm,
                 HeadRuleMm::CrownTo / HeadRuleMm::Photo * heightMm};
    HeadGuide guide {};
    guide.headFrom = head.From / heightMm;
    guide.headTo = head.To / heightMm;
    if (crown.Stated()) {
        guide.crownFrom = crown.From / heightMm;
        guide.crownTo = crown.To / heightMm;
        guide.chinFrom = (crown.From + head.From) / heightMm;
        guide.chinTo = (crown.To + head.To) / heightMm;
    }
    if (rule.Eyes.Stated()) {
        guide.eyesFrom = (heightMm - rule.Eyes.To) / heightMm;
        guide.eyesTo = (heightMm - rule.Eyes.From) / heightMm;
    }
    return guide;
}
