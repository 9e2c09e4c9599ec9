#pragma once

struct HeadRule;

// Where the head belongs in an identity photo, as fractions of the photo's height from its top
// edge: the crown and the chin, or the eye line where the document's rule places the head by its
// eyes. A band from 0 to 0 is one the rule does not have.
struct HeadGuide
{
    double crownFrom;
    double crownTo;
    double chinFrom;
    double chinTo;
    double headFrom;
    double headTo;
    double eyesFrom = 0;
    double eyesTo = 0;

    constexpr bool HasCrownBand() const { return crownTo > 0; }
    constexpr bool HasEyeBand() const { return eyesTo > 0; }
};

// ICAO Doc 9303 (Part 3) and ISO/IEC 19794-5, for the 35 x 45 mm photo: chin to crown 32 to 36 mm
// (71 % to 80 % of the height), the crown a few millimetres (here 3 to 5) below the top edge.
namespace HeadRuleMm {
inline constexpr double Photo = 45;
inline constexpr double CrownFrom = 3;
inline constexpr double CrownTo = 5;
inline constexpr double HeadFrom = 32;
inline constexpr double HeadTo = 36;
} // namespace HeadRuleMm

// The first page's documents take the ICAO photo's proportions of their own height.
inline constexpr HeadGuide IdentityPhotoHead {
    HeadRuleMm::CrownFrom / HeadRuleMm::Photo,
    HeadRuleMm::CrownTo / HeadRuleMm::Photo,
    (HeadRuleMm::CrownFrom + HeadRuleMm::HeadFrom) / HeadRuleMm::Photo,
    (HeadRuleMm::CrownTo + HeadRuleMm::HeadTo) / HeadRuleMm::Photo,
    HeadRuleMm::HeadFrom / HeadRuleMm::Photo,
    HeadRuleMm::HeadTo / HeadRuleMm::Photo,
};

// The guide of a catalogue document's rule, on its photo heightMm high: the head's height as the
// rule states it, or ICAO's proportion; the crown's distance from the top as stated, none where
// the rule places the eyes instead, or ICAO's proportion where it states neither; the eye line's
// height above the bottom edge where stated. The chin band follows from the crown and the head.
HeadGuide HeadGuideOf(const HeadRule& rule, double heightMm);
