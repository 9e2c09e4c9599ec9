#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <QString>

// A range of lengths in millimetres of the printed photo; 0 to 0 where the authority states none.
struct BandMm
{
    double From = 0;
    double To = 0;

    constexpr bool Stated() const { return To > 0; }
};

// What an authority asks of the head in its photo.
struct HeadRule
{
    BandMm Head; // chin to the top of the head as the authority measures it: most include the hair,
                 // some stop at the skull or the hairline (docs/documents.md says which)
    BandMm Crown; // the top edge to the crown
    BandMm Eyes; // the bottom edge to the eye line
};

// The backgrounds an authority accepts, any of them.
enum AcceptedBackground : unsigned {
    White = 1,
    OffWhite = 2, // white to cream
    LightGrey = 4,
    LightBlue = 8,
    PlainLight = 16, // any plain, light colour
};

// An authority's rule for a photo handed in as a file, for an online form. A figure of 0 is one
// the authority does not state. Kilobytes are read the strict way, a cap in thousands of bytes and
// a floor in 1024s, so that a file meets the rule whichever the authority meant.
struct DigitalRule
{
    int MinWidthPx = 0;
    int MinHeightPx = 0;
    int MaxWidthPx = 0;
    int MaxHeightPx = 0;
    int MinKilobytes = 0;
    int MaxKilobytes = 0;
};

// One document of the catalogue: the photo an authority asks for it.
struct CatalogueDocument
{
    const char* Id; // stable, for the user's settings
    const char* Country; // in Italian
    const char* CountryEn;
    const char* Codes; // ISO 3166-1 alpha-2 and alpha-3, and other short names people type
    const char* Name; // the document, in Italian
    const char* NameEn;
    double WidthMm;
    double HeightMm;
    HeadRule Head;
    unsigned Backgrounds; // of AcceptedBackground; 0 where the authority's page names none
    std::optional<DigitalRule> Digital;
    const char* Source; // the authority's page; docs/documents.md says when it was read
};

// Every document of the catalogue, grouped by country.
std::span<const CatalogueDocument> Catalogue();

// The row of an id, or null.
const CatalogueDocument* CatalogueDocumentById(std::string_view id);

// The DocumentKind of a document of the catalogue, or of a size of the user's own: the first
// page's three keep 1, 2 and 3.
inline constexpr int16_t CatalogueDocumentKind = 4;

// A size of the user's own, with the head's height range they gave (ICAO's proportions are
// proposed to them); the crown's distance from the top edge takes ICAO's proportions.
CatalogueDocument CustomDocument(double widthMm, double heightMm, BandMm head);

// ICAO's head height for a photo of this height: 32 to 36 mm of the 45 mm photo, in proportion.
BandMm IcaoHead(double heightMm);

// "Stati Uniti — Passaporto", or "Formato personalizzato" for a size of the user's own.
QString DocumentTitle(const CatalogueDocument& document);

// The photo's size as an Italian reads it: "35 x 45 mm", "50,8 x 50,8 mm".
QString SizeText(const CatalogueDocument& document);

// Whether each word of the query, whatever its case and accents, is found in the document's
// names in Italian or English, its country's codes, or its size ("35x45" or "35 x 45").
bool MatchesQuery(const CatalogueDocument& document, const QString& query);
