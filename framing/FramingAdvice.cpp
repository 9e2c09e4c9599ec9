/*
 * Turns the check's verdicts into translated sentences for the user: FramingAdvice lists one line
 * for the framing, one per photo fault and notes on missing models; FaultsInBrief gives a one-line
 * summary of the faults; VerdictLineText decides whether that summary still fits under the framing
 * line in a given box. Every text is Italian source looked up through Qt's translation.
 */
#include "FramingAdvice.h"

#include <QCoreApplication>

namespace {
// Every sentence is looked up under the one context "FaceCheck", whichever function asks for it.
QString Say(const char* text)
{
    return QCoreApplication::translate("FaceCheck", text);
}

// NoFace, and any value outside the listed ones, leaves the switch and gets the no-face sentence.
QString FramingSentence(Framing framing)
{
    switch (framing) {
    case Framing::Fits:
        return Say("Viso nelle guide");
    case Framing::HeadTooSmall:
        return Say("Testa troppo piccola: stringere la selezione intorno al viso");
    case Framing::HeadTooLarge:
        return Say("Testa troppo grande: allargare la selezione");
    case Framing::HeadTooHigh:
        return Say("Testa troppo in alto: spostare la selezione verso l'alto");
    case Framing::HeadTooLow:
        return Say("Testa troppo in basso: spostare la selezione verso il basso");
    case Framing::OffCentre:
        return Say("Viso non centrato: spostare la selezione di lato");
    case Framing::CrownCut:
        return Say("La foto taglia la testa in alto");
    case Framing::EyesTooHigh:
        return Say("Occhi troppo in alto: spostare la selezione verso l'alto");
    case Framing::EyesTooLow:
        return Say("Occhi troppo in basso: spostare la selezione verso il basso");
    case Framing::NoFace:
        break;
    }
    return Say("Nessun viso trovato");
}

// SeveralFaces, and any value outside the listed ones, leaves the switch and gets the
// several-faces sentence.
QString FaultSentence(PhotoFault fault)
{
    switch (fault) {
    case PhotoFault::Tilted:
        return Say("Testa inclinata: serve una foto con la testa dritta");
    case PhotoFault::EyesClosed:
        return Say("Occhi chiusi: serve una foto con gli occhi aperti");
    case PhotoFault::EyesHidden:
        return Say("Occhi nascosti: niente occhiali scuri");
    case PhotoFault::MouthOpen:
        return Say("Bocca aperta: serve un'espressione neutra, a bocca chiusa");
    case PhotoFault::BackgroundNotPlain:
        return Say("Sfondo non uniforme o scuro: serve uno sfondo chiaro e uniforme");
    case PhotoFault::SeveralFaces:
        break;
    }
    return Say("Più di un viso nella selezione");
}
QString FaultInBrief(PhotoFault fault)
{
    switch (fault) {
    case PhotoFault::Tilted:
        return Say("testa inclinata");
    case PhotoFault::EyesClosed:
        return Say("occhi chiusi");
    case PhotoFault::EyesHidden:
        return Say("occhi nascosti");
    case PhotoFault::MouthOpen:
        return Say("bocca aperta");
    case PhotoFault::BackgroundNotPlain:
        return Say("sfondo non uniforme");
    case PhotoFault::SeveralFaces:
        break;
    }
    return Say("più visi");
}
} // namespace

// Only the first fault is named (Shown is 1), and an ellipsis marks that more follow: faults
// {Tilted, EyesClosed} give "Foto: testa inclinata…". An empty list gives an empty string, not a
// bare "Foto:".
QString FaultsInBrief(const std::vector<PhotoFault>& faults)
{
    constexpr size_t Shown = 1;
    QStringList words;
    for (size_t k = 0; k < std::min(faults.size(), Shown); ++k)
        words << FaultInBrief(faults[k]);
    if (words.isEmpty())
        return {};
    return Say("Foto: %1").arg(words.join(QStringLiteral(", ")))
        + (faults.size() > Shown ? QStringLiteral("…") : QString());
}

// The framing sentence always comes first, then the faults in the report's order. The notes on a
// missing landmark or person model are added only when a face was found, since otherwise there is
// no measure for them to qualify.
QStringList FramingAdvice(const FaceReport& report)
{
    QStringList lines {FramingSentence(report.framing)};
    for (PhotoFault fault : report.faults)
        lines << FaultSentence(fault);
    if (report.framing != Framing::NoFace && !report.landmarks)
        lines << Say("Misura approssimativa: manca il modello dei punti del viso (libdlib-data)");
    if (report.framing != Framing::NoFace && !report.personModel)
        lines << Say("Sommità della testa stimata: manca il modello della persona "
                     "(Modelli/selfie_segmentation.onnx)");
    return lines;
}

// Gives the framing line with the faults below it only when both, word-wrapped and centred at the
// box's width, fit its height. Otherwise the framing line stands alone, so the verdict itself is
// never dropped to make room for the faults.
QString VerdictLineText(const QString& first, const QString& faults, const QFontMetrics& metrics,
                        const QSize& box)
{
    if (faults.isEmpty())
        return first;
    const QString both = first + QLatin1Char('\n') + faults;
    // Tall enough for any text: the wrapped height is what counts.
    constexpr int Unbounded = 1 << 20;
    const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), Unbounded),
                                              Qt::TextWordWrap | Qt::AlignHCenter, both);
    return needed.height() <= box.height() ? both : first;
}
