#include "DocumentCatalogue.h"

#include <algorithm>
#include <iterator>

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
