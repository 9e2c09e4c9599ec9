#include <cmath>

#include <QFrame>
#include <QtConcurrent/QtConcurrentRun>

#include "ExtendPhoto.h"
#include "FaceCheck.h"
#include "FramingAdvice.h"
#include "FrmMain.h"
#include "ImageControl.h"
#include "ImageEdit.h"
#include "PictureBox.h"
#include "SelectionFit.h"

namespace {
QString BorderColour(Framing verdict)
{
    switch (verdict) {
    case Framing::Fits:
        return QStringLiteral("#2e9e44");
    case Framing::HeadTooSmall:
    case Framing::HeadTooLarge:
    case Framing::HeadTooHigh:
    case Framing::HeadTooLow:
    case Framing::OffCentre:
    case Framing::CrownCut:
    case Framing::EyesTooHigh:
    case Framing::EyesTooLow:
        return QStringLiteral("#f0a020");
    case Framing::NoFace:
        break;
    }
    return QStringLiteral("#8c8c8c");
}

// Room made above the head runs this share of the framing's height further than the framing
// needs: near the top edge the whole photo's mask may read the crown a little low, and the check
// of the capture, which sees room above the hair, may then ask for the framing that much higher.
constexpr double SpareAbove = 0.03;

// Where the photo lacks room for the framing, what INQUADRA VISO did about it.
enum class RoomMade { None, Extended, BusyBackground };

QString RoomNote(FramingRoom room, RoomMade made, bool above)
{
    switch (made) {
    case RoomMade::Extended:
        return above ? FrmMain::tr("Sfondo esteso sopra la testa: controllare prima di OK")
                     : FrmMain::tr("Sfondo esteso intorno alla testa: controllare prima di OK");
    case RoomMade::BusyBackground:
        return above ? FrmMain::tr("Poco spazio sopra la testa: serve una foto con più spazio, su "
                                   "un muro chiaro")
                     : FrmMain::tr("Poco spazio intorno alla testa: serve una foto con più spazio, "
                                   "su un muro chiaro");
    case RoomMade::None:
        break;
    }
    switch (room) {
    case FramingRoom::Enough:
        break;
    case FramingRoom::CutByPhotoEdge:
        return FrmMain::tr("Poco spazio intorno alla testa: inquadratura più vicina");
    case FramingRoom::HeadTooLargeForPhoto:
        return FrmMain::tr("Testa troppo grande per la foto: inquadratura più vicina");
    }
    return {};
}
} // namespace

void FrmMain::ShowFramingVerdict(Framing framing, const QStringList& lines, const QString& faults)
{
    PreviewFraming = framing;
    ShpBordoAnteprima->setStyleSheet(
        QStringLiteral("QFrame { border: 2px solid %1; }").arg(BorderColour(framing)));
    // The preview covers most of its frame: it tells the same. The line under the button says
    // what to do first; the tooltips say it all.
    const QString whole = lines.join(QLatin1Char('\n'));
    ShpBordoAnteprima->setToolTip(whole);
    ImgAnteprima->setToolTip(whole);
    LblInquadratura->setToolTip(whole);
    verdictLine = {lines.value(0), faults};
    ShowVerdictLine();
}

void FrmMain::ShowVerdictLine()
{
    LblInquadratura->setText(VerdictLineText(verdictLine.first, verdictLine.faults,
                                             LblInquadratura->fontMetrics(),
                                             LblInquadratura->size()));
}

HeadGuide FrmMain::DocumentHeadGuide() const
{
    if (DocumentKind == CatalogueDocumentKind && OtherDocument)
        return HeadGuideOf(OtherDocument->Head, OtherDocument->HeightMm);
    return IdentityPhotoHead;
}

void FrmMain::CheckFraming()
{
    previewCheck = CheckFace(PictAnteprima->Picture(), SharedLandmarkModel(), SharedPersonModel(),
                             DocumentHeadGuide());
    ShowFramingVerdict(previewCheck->framing, FramingAdvice(*previewCheck),
                       FaultsInBrief(previewCheck->faults));
}

FrmMain::FacesFound FrmMain::LookForFaces(const QImage& photo)
{
    FacesFound found {FindFacesInPhoto(photo), std::nullopt, {}};
    if (!found.faces.empty())
        found.first = MeasureHeadInPhoto(photo, found.faces.front(), SharedLandmarkModel(),
                                         SharedPersonModel(), &found.firstMask);
    return found;
}

void FrmMain::LookForFacesAhead()
{
    if (!ImgEdit1->HasImage())
        return;
    const QImage photo = ImgEdit1->Image();
    facesAheadKey = photo.cacheKey();
    facesAhead = QtConcurrent::run(&FrmMain::LookForFaces, photo);
}

void FrmMain::FrameFace()
{
    if (!ImgEdit1->HasImage())
        return;
    // Pressed again on the photo it framed last, INQUADRA VISO takes the next face; the second
    // press looks for small faces too.
    FaceSearch& search = faceSearch;
    const QImage& shown = ImgEdit1->Image();
    const bool again = search.source == ImgEdit1->ImageSource()
        && (shown.cacheKey() == search.shownKey || shown.cacheKey() == search.photo.cacheKey());
    std::optional<HeadMeasures> head;
    PersonMask mask;
    if (!again) {
        FacesFound found = facesAhead.isValid() && facesAheadKey == shown.cacheKey()
            ? facesAhead.result()
            : LookForFaces(shown);
        search
            = FaceSearch {ImgEdit1->ImageSource(), shown, 0, std::move(found.faces), 0, false, {}};
        head = std::move(found.first);
        mask = std::move(found.firstMask);
    } else if (!search.faces.empty()) {
        const QPointF last = search.faces[search.framed].center();
        if (!search.thorough) {
            search.faces = search.thoroughAhead.isValid() ? search.thoroughAhead.result()
                                                          : FindFacesInPhoto(search.photo, true);
            search.thorough = true;
        }
        const auto nearest = std::min_element(
            search.faces.begin(), search.faces.end(), [&](const QRectF& a, const QRectF& b) {
                const QPointF da = a.center() - last, db = b.center() - last;
                return QPointF::dotProduct(da, da) < QPointF::dotProduct(db, db);
            });
        search.framed = search.faces.empty()
            ? 0
            : (size_t(nearest - search.faces.begin()) + 1) % search.faces.size();
        if (!search.faces.empty())
            head = MeasureHeadInPhoto(search.photo, search.faces[search.framed],
                                      SharedLandmarkModel(), SharedPersonModel(), &mask);
    }
    facesAhead = {};
    const QImage& photo = search.photo;
    const auto frame = [&](FramingCrossing crossing) {
        return head ? FrameHead({head->crown, head->chin, head->centreX, head->eyeLine},
                                photo.width(), photo.height(), Globals.DefaultSelectionWidth,
                                Globals.DefaultSelectionHeight, DocumentHeadGuide(), crossing)
                    : std::nullopt;
    };
    std::optional<HeadFraming> framing = frame(FramingCrossing::Any);
    if (!framing) {
        ShowFramingVerdict(Framing::NoFace, {tr("Nessun viso trovato nella foto")}, {});
        return;
    }

    // Room is made where the photo lacks it and its background there is plain; a cut head gets
    // none, since no room shows what the photo left out.
    const auto beyond = [&photo](const HeadFraming& f) {
        PhotoMargins m = MarginsBeyond(
            {f.wanted.Left, f.wanted.Top, f.wanted.Width, f.wanted.Height}, photo.size());
        if (m.top > 0)
            m.top += int(std::lround(SpareAbove * f.wanted.Height));
        return m;
    };
    PhotoMargins margins = beyond(*framing);
    RoomMade made = RoomMade::None;
    std::optional<QImage> extended;
    // What the line says of room: made above the head, or, where none could be made, stopped by
    // the top edge.
    bool lackingAbove = margins.top > 0;
    if (framing->room != FramingRoom::Enough && !head->crownCut) {
        const auto extend = [&](const HeadFraming& f, const PhotoMargins& m,
                                ClothesBeside clothes = ClothesBeside::Sliver) {
            const SelectionRect& w = f.wanted;
            return ExtendBackground(photo, mask, m, {w.Left, w.Top, w.Width, w.Height},
                                    int(head->eyeLine), clothes, &lackingAbove);
        };
        extended = extend(*framing, margins);
        // Where the clothes run into the bottom or the side edges, no room is made there: a
        // framing further within the bands may want room above the head alone, and at most a
        // sliver below and beside.
        if (!extended && !lackingAbove) {
            const std::optional<HeadFraming> above = frame(FramingCrossing::TopOnly);
            const PhotoMargins aboveOnly = above ? beyond(*above) : PhotoMargins {};
            const int beside = above ? CarriedBeside(above->wanted.Width) : 0;
            if (above && aboveOnly.top > 0 && aboveOnly.left <= beside && aboveOnly.right <= beside
                && aboveOnly.bottom <= MirroredBelow(above->wanted.Height)) {
                extended = extend(*above, aboveOnly);
                if (extended) {
                    framing = above;
                    margins = aboveOnly;
                    lackingAbove = true;
                }
            }
        }
        // Last, the clothes that run into a side edge are carried on beyond it, as far as the
        // framing wants: more is invented, so only where less would not do.
        if (!extended && !lackingAbove)
            extended = extend(*framing, margins, ClothesBeside::CarriedOn);
        made = extended ? RoomMade::Extended : RoomMade::BusyBackground;
    }
    SelectionRect r = framing->selection;
    if (extended) {
        ImgEdit1->ShowPicture(*extended);
        const SelectionRect& w = framing->wanted;
        r = {w.Left + margins.left, w.Top + margins.top, w.Width, w.Height};
    } else if (shown.cacheKey() != photo.cacheKey()) {
        ImgEdit1->ShowPicture(photo);
    }
    search.shownKey = ImgEdit1->Image().cacheKey();
    const auto select = [this](const SelectionRect& at) {
        ImgEdit1->SelectRect(at.Left, at.Top, at.Width, at.Height);
        ImgEdit1->ScrollToSelection();
        ImgEdit1_SelectionDrawn(at.Left, at.Top, at.Width, at.Height);
    };
    select(r);
    // The check reads the head again on the capture, where the person model sees it up close and
    // nothing of the scene around it: where it finds the framing off, the framing is taken once
    // more from the head it found, if the picture shown holds that framing. The check can misread
    // a head too (a painting in grey, its crown read a fifth low): a framing from its reading is
    // kept only where the check then finds it right.
    const Framing first = previewCheck->framing;
    if (!head->crownCut && previewCheck->head && first != Framing::Fits
        && first != Framing::CrownCut) {
        const HeadMeasures& seen = *previewCheck->head;
        const QImage& now = ImgEdit1->Image();
        const std::optional<HeadFraming> again = FrameHead(
            {r.Top + seen.crown, r.Top + seen.chin, r.Left + seen.centreX, r.Top + seen.eyeLine},
            now.width(), now.height(), Globals.DefaultSelectionWidth,
            Globals.DefaultSelectionHeight, DocumentHeadGuide());
        if (again && again->room == FramingRoom::Enough && !(again->selection == r)) {
            select(again->selection);
            if (previewCheck->framing != Framing::Fits)
                select(r);
        }
    }

    QStringList lines = FramingAdvice(*previewCheck);
    Framing verdict = previewCheck->framing;
    if (head->crownCut) {
        // The photo itself cuts the head, or the person behind it: whatever the capture shows, no
        // framing of it is right.
        verdict = Framing::CrownCut;
        if (FaceAboveHead(*head, search.faces)) {
            // The check of the capture reads the same join as a cut: the words say who stands
            // there instead.
            if (previewCheck->framing == Framing::CrownCut)
                lines.removeFirst();
            lines.prepend(tr("Un'altra persona sopra la testa: serve una foto da soli, su un "
                             "muro chiaro"));
        } else {
            lines.prepend(tr("La foto taglia la testa: serve più spazio sopra i capelli"));
        }
    } else if (framing->room != FramingRoom::Enough
               && (made == RoomMade::Extended || verdict != Framing::Fits)) {
        // A framing the check finds right needs no word on room, unless room was made for it;
        // where the check finds no face, the line says that first, as the border does.
        if (verdict == Framing::NoFace)
            lines.append(RoomNote(framing->room, made, lackingAbove));
        else
            lines.prepend(RoomNote(framing->room, made, lackingAbove));
    }
    if (search.faces.size() > 1)
        lines[0]
            = tr("Viso %1 di %2: %3").arg(search.framed + 1).arg(search.faces.size()).arg(lines[0]);
    if (lines != FramingAdvice(*previewCheck) || verdict != previewCheck->framing)
        ShowFramingVerdict(verdict, lines, FaultsInBrief(previewCheck->faults));
    // Among several people the next press is likely: its search for small faces, which takes a
    // while on a large photo, starts once this framing is shown.
    if (search.faces.size() > 1 && !search.thorough && !search.thoroughAhead.isValid())
        search.thoroughAhead
            = QtConcurrent::run([photo = search.photo] { return FindFacesInPhoto(photo, true); });
}
