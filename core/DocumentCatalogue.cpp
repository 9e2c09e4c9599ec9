#include "DocumentCatalogue.h"

#include <algorithm>
#include <iterator>

#include <QLocale>
#include <QStringList>

namespace {
// One row a document; docs/documents.md gives each row's source as read.
// clang-format off
constexpr CatalogueDocument Rows[] = {
    {"it-passaporto", "Italia", "Italy", "IT ITA", "Passaporto", "Passport", 35, 45,
     {{32, 36}, {}, {}}, White | LightGrey, std::nullopt,
     "https://www.poliziadistato.it/articolo/10618"},
    {"us-passport", "Stati Uniti", "United States", "US USA", "Passaporto", "Passport", 50.8, 50.8,
     {{25, 35}, {}, {28, 35}}, White | OffWhite, DigitalRule {600, 600, 1200, 1200, 0, 240},
     "https://travel.state.gov/content/travel/en/passports/how-apply/photos.html"},
};
// clang-format on
// The ICAO photo: 45 mm high, the head 32 to 36 mm from chin to crown.
constexpr double IcaoPhotoMm = 45;
constexpr BandMm IcaoHeadMm {32, 36};

// Lower case without accents, so that "Identita" finds "Identità".
QString Folded(const QString& text)
{
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain.toCaseFolded();
}

QString Millimetres(double mm)
{
    return QLocale(QLocale::Italian).toString(mm, 'g', 4);
}
} // namespace

std::span<const CatalogueDocument> Catalogue()
{
    return Rows;
}

const CatalogueDocument* CatalogueDocumentById(std::string_view id)
{
    const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                  [id](const CatalogueDocument& d) { return id == d.Id; });
    return row == std::end(Rows) ? nullptr : row;
}

BandMm IcaoHead(double heightMm)
{
    return {IcaoHeadMm.From / IcaoPhotoMm * heightMm, IcaoHeadMm.To / IcaoPhotoMm * heightMm};
}

CatalogueDocument CustomDocument(double widthMm, double heightMm, BandMm head)
{
    return {"personalizzato",
            "",
            "",
            "",
            "Formato personalizzato",
            "Custom size",
            widthMm,
            heightMm,
            {head, {}, {}},
            PlainLight,
            std::nullopt,
            ""};
}

QString DocumentTitle(const CatalogueDocument& document)
{
    const QString name = QString::fromUtf8(document.Name);
    const QString country = QString::fromUtf8(document.Country);
    return country.isEmpty() ? name : country + QStringLiteral(" — ") + name;
}

QString SizeText(const CatalogueDocument& document)
{
    return QStringLiteral("%1 x %2 mm")
        .arg(Millimetres(document.WidthMm), Millimetres(document.HeightMm));
}

bool MatchesQuery(const CatalogueDocument& document, const QString& query)
{
    const QString size = SizeText(document);
    // "35x45", and "50.8x50.8" as well as "50,8x50,8".
    const QString compact = QString(size).remove(QLatin1Char(' ')).chopped(2);
    const QString haystack = Folded(QStringList {
        QString::fromUtf8(document.Country), QString::fromUtf8(document.CountryEn),
        QString::fromUtf8(document.Codes), QString::fromUtf8(document.Name),
        QString::fromUtf8(document.NameEn), size, compact, QString(compact).replace(u',', u'.')}
                                        .join(u' '));
    const QStringList words = Folded(query).split(u' ', Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(),
                       [&haystack](const QString& word) { return haystack.contains(word); });
}
