#pragma once

#include <optional>

#include <QDialog>
#include <QStringList>

#include "DocumentCatalogue.h"

class QLabel;
class QLineEdit;
class QListWidget;

// "Scegli il documento": a search field over the catalogue, grouped by country, the documents
// chosen last on top, and a last row for a size of the user's own. Typing filters the list and
// highlights its first document; Up and Down move, Return chooses, Escape cancels.
class DocumentChooser : public QDialog
{
    Q_OBJECT

public:
    explicit DocumentChooser(QWidget* parent);

    // The document chosen, once the dialog is accepted; also kept among the last chosen.
    const std::optional<CatalogueDocument>& Chosen() const { return chosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void Filter(const QString& query);
    void Step(int rows);
    void ChooseCurrent();

    QLineEdit* search;
    QListWidget* list;
    std::optional<CatalogueDocument> chosen;
};

// "Formato personalizzato": the photo's width and height and the head's height range, in mm.
class CustomSizeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CustomSizeDialog(QWidget* parent);

    // The size asked for, once the dialog is accepted.
    const std::optional<CatalogueDocument>& Chosen() const { return chosen; }

    void accept() override;

private:
    void ProposeHead();

    QLineEdit* width;
    QLineEdit* height;
    QLineEdit* headFrom;
    QLineEdit* headTo;
    QLabel* refusal;
    bool headEdited = false;
    std::optional<CatalogueDocument> chosen;
};

// The sizes a document of the user's own may take, in mm.
inline constexpr double SmallestCustomMm = 20;
inline constexpr double LargestCustomMm = 100;
// The head may take at most this share of the photo's height, so that ICAO's room above the
// crown still fits.
inline constexpr double LargestCustomHeadShare = 0.9;

// Why a size of the user's own cannot be made, in the user's language; empty when it can.
QString CustomSizeRefusal(double widthMm, double heightMm, BandMm head);

// Whether copies of a photo this size, with their cut marks, fit the printable part of the sheet.
bool FitsTheSheet(double widthMm, double heightMm);

// The ids of the documents chosen last, newest first: at most RecentCount, kept in the user's own
// settings.
inline constexpr int RecentCount = 5;
QStringList RecentDocuments();
void RememberDocument(const QString& id);
