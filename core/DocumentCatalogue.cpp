#include "DocumentCatalogue.h"

#include <algorithm>
#include <iterator>

#include <QLocale>
#include <QStringList>

namespace {
constexpr double Inch = 25.4;
// Chin to crown 70 to 80 % of a 45 mm photo: what the authorities that cite ICAO state.
constexpr BandMm SeventyToEightyOf45 {31.5, 36};
// The United States measure in inches: head 1 to 1 3/8 in, eyes 1 1/8 to 1 3/8 in from the bottom.
constexpr HeadRule UsHeadAndEyes {{Inch, 1.375 * Inch}, {}, {1.125 * Inch, 1.375 * Inch}};

// One row a document, grouped by country: Italy, the Schengen visa, the European Union, the others,
// each in Italian alphabetical order. docs/documents.md gives each row's source as read.
// clang-format off
constexpr CatalogueDocument Rows[] = {
    {"it-passaporto", "Italia", "Italy", "IT ITA", "Passaporto", "Passport", 35, 45,
     {SeventyToEightyOf45, {}, {}}, White, std::nullopt,
     "https://ambtallinn.esteri.it/en/servizi-consolari-e-visti/servizi-per-il-cittadino-italiano/"
     "passaporti-e-carte-didentita/"},
    {"it-cie", "Italia", "Italy", "IT ITA CIE", "Carta d'identità elettronica",
     "Electronic identity card", 35, 45, {SeventyToEightyOf45, {}, {23, 31}},
     White | OffWhite | LightGrey | LightBlue | PlainLight,
     DigitalRule {552, 709, 0, 0, 0, 500},
     "https://www.cartaidentita.interno.gov.it/richiedi/modalita-di-acquisizione-delle-foto/"},
    {"it-patente", "Italia", "Italy", "IT ITA", "Patente di guida", "Driving licence", 35, 45,
     {SeventyToEightyOf45, {}, {}}, PlainLight, std::nullopt,
     "https://www.immigrazione.biz/circolare.php?id=1031"},
    {"it-permesso", "Italia", "Italy", "IT ITA", "Permesso di soggiorno", "Residence permit",
     35, 45, {SeventyToEightyOf45, {}, {}}, PlainLight, std::nullopt,
     "http://doczz.it/doc/1956226/le-fotografie-devono---prefettura-di-avellino-utg"},

    {"schengen-visto", "Area Schengen", "Schengen Area", "EU EUE UE", "Visto", "Visa", 35, 45,
     {{32, 36}, {}, {}}, 0, std::nullopt,
     "https://riga.diplo.de/lv-lv/service/05-visaeinreise/2718466-2718466"},

    {"at-passport", "Austria", "Austria", "AT AUT", "Passaporto", "Passport", 35, 45,
     {{30, 36}, {}, {}}, LightGrey | PlainLight, std::nullopt,
     "https://www.bmi.gv.at/607/Passbild_Kriterien.aspx"},
    {"at-idcard", "Austria", "Austria", "AT AUT", "Carta d'identità", "Identity card", 35, 45,
     {{30, 36}, {}, {}}, LightGrey | PlainLight, std::nullopt,
     "https://www.bmi.gv.at/607/Passbild_Kriterien.aspx"},
    {"be-passport", "Belgio", "Belgium", "BE BEL", "Passaporto", "Passport", 35, 45,
     {{31, 36}, {}, {}}, PlainLight, std::nullopt,
     "https://www.laarne.be/website/55-www/176-www/183-www.html"},
    {"be-idcard", "Belgio", "Belgium", "BE BEL", "Carta d'identità", "Identity card", 35, 45,
     {{31, 36}, {}, {}}, PlainLight, std::nullopt,
     "https://www.laarne.be/website/55-www/176-www/183-www.html"},
    {"cy-passport", "Cipro", "Cyprus", "CY CYP", "Passaporto", "Passport", 40, 50,
     {}, 0, std::nullopt,
     "https://cyprusembassy.fi/main/index.php?p=Consular_Section/5/1&lang=EN"},
    {"hr-passport", "Croazia", "Croatia", "HR HRV", "Passaporto", "Passport", 35, 45,
     {}, PlainLight, std::nullopt,
     "https://mup.gov.hr/print.aspx?id=378&url=print"},
    {"hr-idcard", "Croazia", "Croatia", "HR HRV", "Carta d'identità", "Identity card", 35, 45,
     {}, 0, std::nullopt, "https://gov.hr/hr/izdavanje-osobne-iskaznice/362"},
    {"fi-passport", "Finlandia", "Finland", "FI FIN", "Passaporto", "Passport", 36, 47,
     {{32, 36}, {4, 6}, {}}, 0, DigitalRule {500, 653, 500, 653, 0, 0},
     "https://finlex.fi/fi/laki/alkup/2016/20161168"},
    {"fi-idcard", "Finlandia", "Finland", "FI FIN", "Carta d'identità", "Identity card", 36, 47,
     {{32, 36}, {4, 6}, {}}, 0, DigitalRule {500, 653, 500, 653, 0, 0},
     "https://finlex.fi/fi/laki/alkup/2016/20161168"},
    {"fr-passport", "Francia", "France", "FR FRA", "Passaporto", "Passport", 35, 45,
     {{32, 36}, {}, {}}, LightBlue | LightGrey, std::nullopt,
     "https://passeport.ants.gouv.fr/Vos-demarches/Photographie-d-identite"},
    {"fr-idcard", "Francia", "France", "FR FRA", "Carta d'identità", "Identity card", 35, 45,
     {{32, 36}, {}, {}}, LightBlue | LightGrey, std::nullopt,
     "https://passeport.ants.gouv.fr/Vos-demarches/Photographie-d-identite"},
    {"de-passport", "Germania", "Germany", "DE DEU", "Passaporto", "Passport", 35, 45,
     {{32, 36}, {}, {}}, LightGrey | PlainLight, std::nullopt,
     "https://dublin.diplo.de/ie-de/-/2339064"},
    {"de-idcard", "Germania", "Germany", "DE DEU", "Carta d'identità", "Identity card", 35, 45,
     {{32, 36}, {}, {}}, LightGrey | PlainLight, std::nullopt,
     "https://dublin.diplo.de/ie-de/-/2339064"},
    {"gr-passport", "Grecia", "Greece", "GR GRC EL", "Passaporto", "Passport", 40, 60,
     {}, White | LightGrey | PlainLight, std::nullopt,
     "https://www.minocp.gov.gr/en/2008/05/02/02-01-2006-technical-photograph-standards-for-the-"
     "new-passports/"},
    {"lt-passport", "Lituania", "Lithuania", "LT LTU", "Passaporto", "Passport", 40, 60,
     {{31, 35}, {}, {}}, 0, std::nullopt,
     "http://at.mfa.lt/at/lt/konsuline-informacija/aktualiausia-informacija/pasas/"
     "paso-isdavimas-keitimas-suaugusiajam"},
    {"lt-idcard", "Lituania", "Lithuania", "LT LTU", "Carta d'identità", "Identity card", 40, 60,
     {{31, 35}, {}, {}}, 0, std::nullopt,
     "http://at.mfa.lt/at/lt/konsuline-informacija/aktualiausia-informacija/pasas/"
     "paso-isdavimas-keitimas-suaugusiajam"},
    {"lu-passport", "Lussemburgo", "Luxembourg", "LU LUX", "Passaporto", "Passport", 35, 45,
     {SeventyToEightyOf45, {}, {}}, White | LightGrey | LightBlue | PlainLight, std::nullopt,
     "http://newyork-un.mae.lu/en/content/view/full/32492"},
    {"lu-idcard", "Lussemburgo", "Luxembourg", "LU LUX", "Carta d'identità", "Identity card",
     35, 45, {SeventyToEightyOf45, {}, {}}, 0, std::nullopt,
     "http://data.legilux.public.lu/file/eli-etat-leg-rgd-2014-06-18-n1-jo-fr-html.html"},
    {"nl-passport", "Paesi Bassi", "Netherlands", "NL NLD Olanda Holland", "Passaporto", "Passport",
     35, 45, {}, White | LightGrey | LightBlue, std::nullopt,
     "https://fdocuments.nl/document/fotomatrix-model-2020-20200323-toelichting-fotomatrix-model-"
     "2020-foto.html"},
    {"nl-idcard", "Paesi Bassi", "Netherlands", "NL NLD Olanda Holland", "Carta d'identità",
     "Identity card", 35, 45, {}, White | LightGrey | LightBlue, std::nullopt,
     "https://fdocuments.nl/document/fotomatrix-model-2020-20200323-toelichting-fotomatrix-model-"
     "2020-foto.html"},
    {"pl-passport", "Polonia", "Poland", "PL POL", "Passaporto", "Passport", 35, 45,
     {{31, 36}, {}, {20, 30}}, PlainLight, std::nullopt,
     "http://www.bip.powiat-wolominski.pl/index.php?cmd=zawartosc&opt=pokaz&id=4636"},
    {"pl-idcard", "Polonia", "Poland", "PL POL", "Carta d'identità", "Identity card", 35, 45,
     {SeventyToEightyOf45, {}, {}}, PlainLight, DigitalRule {492, 633, 0, 0, 0, 2500},
     "https://www.infor.pl/prawo/gmina/dowod-osobisty/2764484,Zdjecie-do-dowodu-osobistego-wymogi-"
     "na-2019-r.html"},
    {"si-passport", "Slovenia", "Slovenia", "SI SVN", "Passaporto", "Passport", 35, 45,
     {}, 0, std::nullopt,
     "https://www.gov.si/novice/2019-06-13-pred-potovanjem-v-tujino-pravocasno-preverite-"
     "veljavnost-potnega-lista-oziroma-osebne-izkaznice/"},
    {"si-idcard", "Slovenia", "Slovenia", "SI SVN", "Carta d'identità", "Identity card", 35, 45,
     {}, 0, std::nullopt,
     "https://www.gov.si/novice/2019-06-13-pred-potovanjem-v-tujino-pravocasno-preverite-"
     "veljavnost-potnega-lista-oziroma-osebne-izkaznice/"},
    {"es-passport", "Spagna", "Spain", "ES ESP", "Passaporto", "Passport", 26, 32,
     {}, White, std::nullopt,
     "https://es.scribd.com/document/617677369/hoja-informativa-pasaportes-1"},

    {"au-passport", "Australia", "Australia", "AU AUS", "Passaporto", "Passport", 35, 45,
     {{32, 36}, {}, {}}, White | LightGrey, std::nullopt,
     "https://www.passports.gov.au/getting-passport-how-it-works/photo-guidelines"},
    {"br-crnm", "Brasile", "Brazil", "BR BRA Brasil",
     "Carta di registro nazionale migratorio (CRNM)", "National migration registration card (CRNM)",
     30, 40, {}, White, std::nullopt,
     "http://www.pf.gov.br/servicos-pf/imigracao/cedula-de-identidade-de-estrangeiro/"
     "documentos-necessarios-para-registro/visto-consular/visto-consular"},
    {"ca-passport", "Canada", "Canada", "CA CAN", "Passaporto", "Passport", 50, 70,
     {{31, 36}, {}, {}}, White | PlainLight, std::nullopt,
     "https://webarchive.library.unt.edu/web/20090116162047/http://www.pptc.gc.ca/cdn/"
     "photos.aspx?lang=eng"},
    {"ca-visa", "Canada", "Canada", "CA CAN", "Visto", "Visa", 35, 45,
     {{31, 36}, {}, {}}, White | PlainLight, std::nullopt,
     "https://fr.scribd.com/document/254737202/Photospecs-e"},
    {"cn-visa", "Cina", "China", "CN CHN", "Visto", "Visa", 33, 48,
     {{28, 33}, {}, {}}, White | OffWhite, std::nullopt,
     "http://www.fmcoprc.gov.hk/eng/fwxx/wgrqz/t1418248.htm"},
    {"jp-passport", "Giappone", "Japan", "JP JPN", "Passaporto", "Passport", 35, 45,
     {{32, 36}, {2, 6}, {}}, PlainLight, std::nullopt,
     "http://www.pref.miyazaki.lg.jp/kokusai-keizaikoryu/kanko/koryu/shashin.html"},
    {"in-passport", "India", "India", "IN IND", "Passaporto", "Passport", 2 * Inch, 2 * Inch,
     {{0.7 * 2 * Inch, 0.8 * 2 * Inch}, {}, {}}, White, std::nullopt,
     "https://www.indianembassycopenhagen.gov.in/page/photo-specifications-for-passport/"},
    {"mx-visa", "Messico", "Mexico", "MX MEX", "Visto", "Visa", 28.5, 35.5,
     {}, White, std::nullopt,
     "https://consulmex.sre.gob.mx/barcelona/index.php/ingreso-de-turistas/79-turismo-transito"},
    {"gb-passport", "Regno Unito", "United Kingdom", "GB GBR UK", "Passaporto", "Passport", 35, 45,
     {{29, 34}, {}, {}}, OffWhite | LightGrey, std::nullopt,
     "https://gov.tc/passports/photos"},
    {"gb-visa", "Regno Unito", "United Kingdom", "GB GBR UK", "Visto", "Visa", 35, 45,
     {}, OffWhite | LightGrey, std::nullopt,
     "http://www.buenastareas.com/ensayos/Bpass/3609181.html"},
    {"ru-visa", "Russia", "Russia", "RU RUS", "Visto", "Visa", 35, 45,
     {}, White | PlainLight, std::nullopt, "http://www.ruscon.org/forms/PhotoSpecs.htm"},
    {"us-passport", "Stati Uniti", "United States", "US USA", "Passaporto", "Passport",
     2 * Inch, 2 * Inch, UsHeadAndEyes, White | OffWhite, std::nullopt,
     "https://bg.usembassy.gov/visas/nonimmigrant-visas/photo-requirements/"},
    {"us-visa", "Stati Uniti", "United States", "US USA", "Visto", "Visa", 2 * Inch, 2 * Inch,
     UsHeadAndEyes, White | OffWhite, DigitalRule {600, 600, 1200, 1200, 0, 240},
     "https://pl.usembassy.gov/visas/visa-photograph-requirements/"},
    {"us-greencard", "Stati Uniti", "United States", "US USA", "Green card (residenza permanente)",
     "Green card (permanent residence)", 2 * Inch, 2 * Inch, UsHeadAndEyes, White | OffWhite,
     std::nullopt,
     "https://www.formsbank.com/template/297034/instructions-for-application-to-register-permanent-"
     "residence-or-adjust-status-form-i-485.html?page=9"},
    {"ch-passport", "Svizzera", "Switzerland", "CH CHE", "Passaporto", "Passport", 35, 45,
     {}, 0, std::nullopt, "https://www.matzingen.ch/html/218/egov_service/374"},
    {"ch-idcard", "Svizzera", "Switzerland", "CH CHE", "Carta d'identità", "Identity card", 35, 45,
     {}, 0, std::nullopt,
     "http://www.frenkendorf.ch/xml_1/internet/de/application/d8/d68/d70/f90.cfm"},
    {"tr-passport", "Turchia", "Turkey", "TR TUR Türkiye", "Passaporto", "Passport", 50, 60,
     {{32, 36}, {}, {}}, White, std::nullopt,
     "http://houston.bk.mfa.gov.tr/ShowAnnouncement.aspx?ID=119788"},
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
