#pragma once

#include <optional>
#include <span>
#include <string_view>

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
enum Background : unsigned {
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
    unsigned Backgrounds; // of Background; 0 where the authority's page names none
    std::optional<DigitalRule> Digital;
    const char* Source; // the authority's page; docs/documents.md says when it was read
};

// Every document of the catalogue, grouped by country.
std::span<const CatalogueDocument> Catalogue();

// The row of an id, or null.
const CatalogueDocument* CatalogueDocumentById(std::string_view id);
