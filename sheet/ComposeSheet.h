#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>

class ImageEdit;
class PictureBox;

// The controls the composition works in, and the window's part in it.
struct SheetControls
{
    ImageEdit* ImgEdit2; // hidden scratch surface
    ImageEdit* ImgEditFotoGruppo; // the sheet shown on the page
    PictureBox* PictAnteprima;
    // Shows the sheet page with the bare template and lets pending window events run once.
    std::function<void()> ShowPageAndPump;
};

// The sheet of a document of the catalogue: as many copies as the printable part of 10 x 15 cm
// photo paper holds, over a cutting template drawn for them.
struct CatalogueSheet
{
    QString Name; // as the template shows it
    QString SheetFile; // the sheet, saved in the working folder
};

struct SheetRequest
{
    int16_t DocumentKind;
    int32_t CopiesPerSheet;
    double PhotoWidth;
    double PhotoHeight;
    std::optional<CatalogueSheet> Catalogue = std::nullopt; // for the catalogue's kind
};

// The cutting template of a catalogue document's sheet, drawn anew for each composition.
inline constexpr char CatalogueTemplateFile[] = "TaglioDocumento.jpg";

// The cutting template of a document and the sheet file it is saved as, relative to the
// application folder; empty for a kind outside 1..3.
QString TemplateFile(int16_t documentKind);
QString SheetFile(int16_t documentKind);

enum class SheetResult { Composed, CopiesDoNotFit };

// Resamples the accepted photo, pastes its copies in a grid over the document's cutting template,
// frames each with cut marks and saves the sheet. When the copies do not fit it saves nothing and
// says so, leaving the bare template on show, for the caller to warn the user.
[[nodiscard]] SheetResult ComposeSheet(const SheetControls& controls, const SheetRequest& request);
