#include "DocumentChooser.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "Documents.h"
#include "SheetGeometry.h"

namespace {
constexpr QSize ChooserSize(520, 560);
// Room for the search field, a few rows and the keys' line, unclipped.
constexpr QSize ChooserMinimumSize(420, 320);

// What a row of the list is, in its data.
enum RowKind { Heading, DocumentRow, CustomRow };
constexpr int KindRole = Qt::UserRole;
constexpr int IndexRole = Qt::UserRole + 1; // the document's place in the catalogue
constexpr int RecentRole = Qt::UserRole + 2; // among the last chosen, above the countries

const QColor HeadingInk(0x1d3557);

QSettings UserSettings()
{
    return QSettings(QStringLiteral("Orvella"), QStringLiteral("Orvella"));
}
const QString RecentKey = QStringLiteral("DocumentiRecenti");

RowKind KindOf(const QListWidgetItem* item)
{
    return RowKind(item->data(KindRole).toInt());
}

QListWidgetItem* AddHeading(QListWidget* list, const QString& text)
{
    auto* item = new QListWidgetItem(text, list);
    QFont font = list->font();
    font.setBold(true);
    item->setFont(font);
    item->setForeground(HeadingInk);
    item->setFlags(Qt::NoItemFlags);
    item->setData(KindRole, Heading);
    return item;
}

void AddDocument(QListWidget* list, int index, bool recent)
{
    const CatalogueDocument& document = Catalogue()[std::size_t(index)];
    auto* item = new QListWidgetItem(
        QStringLiteral("%1 (%2)").arg(DocumentTitle(document), SizeText(document)), list);
    item->setData(KindRole, DocumentRow);
    item->setData(IndexRole, index);
    item->setData(RecentRole, recent);
}

int CatalogueIndex(const QString& id)
{
    const auto rows = Catalogue();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (id == QLatin1StringView(rows[i].Id))
            return int(i);
    return -1;
}

// A length typed in millimetres, with a decimal comma or point; none for anything else.
std::optional<double> Millimetres(const QString& text)
{
    bool ok = false;
    const double value = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString Shown(double mm)
{
    return QLocale(QLocale::Italian).toString(mm, 'f', 1).remove(QStringLiteral(",0"));
}
} // namespace

QStringList RecentDocuments()
{
    return UserSettings().value(RecentKey).toStringList().mid(0, RecentCount);
}

void RememberDocument(const QString& id)
{
    QStringList recent = RecentDocuments();
    recent.removeAll(id);
    recent.prepend(id);
    UserSettings().setValue(RecentKey, recent.mid(0, RecentCount));
}

bool FitsTheSheet(double widthMm, double heightMm)
{
    return PlanCopies(PhotoPaperPrintableArea(SheetWidth, SheetHeight), PhotoPixels(widthMm),
                      PhotoPixels(heightMm))
        .has_value();
}

QString CustomSizeRefusal(double widthMm, double heightMm, BandMm head)
{
    const auto within = [](double mm) { return mm >= SmallestCustomMm && mm <= LargestCustomMm; };
    if (!within(widthMm) || !within(heightMm))
        return DocumentChooser::tr("The photo's width and height must be between %1 and %2 mm.")
            .arg(SmallestCustomMm)
            .arg(LargestCustomMm);
    const double largestHead = heightMm * LargestCustomHeadShare;
    if (head.From <= 0 || head.From > head.To || head.To > largestHead)
        return DocumentChooser::tr("The head's height must run from a least to a most, more than "
                                   "0 mm and at most %1 mm (nine tenths of the photo's height).")
            .arg(Shown(largestHead));
    if (!FitsTheSheet(widthMm, heightMm))
        return DocumentChooser::tr("A photo of %1 x %2 mm with its cut marks does not fit in the "
                                   "part of the 10 x 15 cm sheet that a printer prints (%3 x %4 "
                                   "mm).")
            .arg(Shown(widthMm), Shown(heightMm), Shown(PhotoPaperPrintableWidthMm),
                 Shown(PhotoPaperPrintableHeightMm));
    return {};
}

DocumentChooser::DocumentChooser(QWidget* parent)
    : QDialog(parent)
    , search(new QLineEdit(this))
    , list(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Scegli il documento"));
    resize(ChooserSize);
    setMinimumSize(ChooserMinimumSize);
    search->setPlaceholderText(QStringLiteral("Cerca: paese, documento o misura (35x45)"));
    search->setClearButtonEnabled(true);
    search->installEventFilter(this);
    list->setUniformItemSizes(true);
    // The search field keeps the keys; the list follows them.
    list->setFocusPolicy(Qt::NoFocus);
    auto* keys = new QLabel(
        QStringLiteral("↑ ↓ per scorrere l'elenco, Invio per scegliere, Esc per annullare"), this);
    keys->setStyleSheet(QStringLiteral("color: #5a6470;"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    layout->addWidget(list);
    layout->addWidget(keys);
    Fill();
    Filter({});
    connect(search, &QLineEdit::textChanged, this, &DocumentChooser::Filter);
    connect(list, &QListWidget::itemActivated, this, &DocumentChooser::ChooseCurrent);
    search->setFocus();
}

void DocumentChooser::Fill()
{
    QList<int> recent;
    for (const QString& id : RecentDocuments())
        if (const int index = CatalogueIndex(id); index >= 0)
            recent.append(index);
    if (!recent.isEmpty()) {
        AddHeading(list, QStringLiteral("Scelti di recente"));
        for (const int index : std::as_const(recent))
            AddDocument(list, index, true);
    }
    QString country;
    for (std::size_t i = 0; i < Catalogue().size(); ++i) {
        const CatalogueDocument& document = Catalogue()[i];
        const QString next = QString::fromUtf8(document.Country);
        if (next != country)
            AddHeading(list, next);
        country = next;
        AddDocument(list, int(i), false);
    }
    auto* custom = new QListWidgetItem(QStringLiteral("Formato personalizzato…"), list);
    custom->setData(KindRole, CustomRow);
}

void DocumentChooser::Filter(const QString& query)
{
    const bool all = query.trimmed().isEmpty();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (KindOf(item) == DocumentRow)
            item->setHidden(
                item->data(RecentRole).toBool()
                    ? !all
                    : !MatchesQuery(Catalogue()[item->data(IndexRole).toUInt()], query));
    }
    // A heading shows while one of its documents does.
    QListWidgetItem* heading = nullptr;
    bool shown = false;
    for (int row = 0; row <= list->count(); ++row) {
        QListWidgetItem* item = row < list->count() ? list->item(row) : nullptr;
        if (!item || KindOf(item) != DocumentRow) {
            if (heading)
                heading->setHidden(!shown);
            heading = item && KindOf(item) == Heading ? item : nullptr;
            shown = false;
        } else if (!item->isHidden()) {
            shown = true;
        }
    }
    list->setCurrentItem(nullptr);
    Step(1);
}

void DocumentChooser::Step(int rows)
{
    QList<int> choosable;
    for (int row = 0; row < list->count(); ++row)
        if (!list->item(row)->isHidden() && KindOf(list->item(row)) != Heading)
            choosable.append(row);
    if (choosable.isEmpty())
        return;
    const int at = choosable.indexOf(list->currentRow());
    const int next = at < 0 ? 0 : std::clamp(at + rows, 0, int(choosable.size()) - 1);
    list->setCurrentRow(choosable[next]);
    // The first document's heading stays in sight above it.
    if (next == 0)
        list->scrollToTop();
    else
        list->scrollToItem(list->currentItem());
}

bool DocumentChooser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == search && event->type() == QEvent::KeyPress) {
        const int page
            = std::max(1, list->viewport()->height() / std::max(1, list->sizeHintForRow(0)));
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
            Step(-1);
            return true;
        case Qt::Key_Down:
            Step(1);
            return true;
        case Qt::Key_PageUp:
            Step(-page);
            return true;
        case Qt::Key_PageDown:
            Step(page);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ChooseCurrent();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DocumentChooser::ChooseCurrent()
{
    const QListWidgetItem* item = list->currentItem();
    if (!item || item->isHidden())
        return;
    if (KindOf(item) == CustomRow) {
        CustomSizeDialog custom(this);
        if (custom.exec() != QDialog::Accepted)
            return;
        chosen = custom.Chosen();
    } else if (KindOf(item) == DocumentRow) {
        chosen = Catalogue()[item->data(IndexRole).toUInt()];
        RememberDocument(QString::fromUtf8(chosen->Id));
    } else {
        return;
    }
    accept();
}

CustomSizeDialog::CustomSizeDialog(QWidget* parent)
    : QDialog(parent)
    , width(new QLineEdit(QStringLiteral("35"), this))
    , height(new QLineEdit(QStringLiteral("45"), this))
    , headFrom(new QLineEdit(this))
    , headTo(new QLineEdit(this))
    , refusal(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Formato personalizzato"));
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("da"), this));
    head->addWidget(headFrom);
    head->addWidget(new QLabel(QStringLiteral("a"), this));
    head->addWidget(headTo);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Larghezza della foto (mm):"), width);
    form->addRow(QStringLiteral("Altezza della foto (mm):"), height);
    form->addRow(QStringLiteral("Testa, dal mento alla sommità (mm):"), head);
    auto* note = new QLabel(
        QStringLiteral("Misure da %1 a %2 mm. La testa proposta segue le proporzioni ICAO: dal 71 "
                       "all'80% dell'altezza della foto.")
            .arg(SmallestCustomMm)
            .arg(LargestCustomMm),
        this);
    note->setWordWrap(true);
    refusal->setWordWrap(true);
    refusal->setStyleSheet(QStringLiteral("color: #b8352a;"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CustomSizeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CustomSizeDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(refusal);
    layout->addWidget(buttons);
    ProposeHead();
    connect(height, &QLineEdit::textEdited, this, &CustomSizeDialog::ProposeHead);
    for (QLineEdit* field : {headFrom, headTo})
        connect(field, &QLineEdit::textEdited, this, [this] { headEdited = true; });
}

void CustomSizeDialog::ProposeHead()
{
    // Until the user gives the head's height, it follows the photo's.
    const std::optional<double> mm = Millimetres(height->text());
    if (headEdited || !mm)
        return;
    const BandMm icao = IcaoHead(*mm);
    headFrom->setText(Shown(icao.From));
    headTo->setText(Shown(icao.To));
}

void CustomSizeDialog::accept()
{
    refusal->clear();
    const std::optional<double> w = Millimetres(width->text());
    const std::optional<double> h = Millimetres(height->text());
    const std::optional<double> from = Millimetres(headFrom->text());
    const std::optional<double> to = Millimetres(headTo->text());
    if (!w || !h || !from || !to) {
        refusal->setText(tr("Write each length as a number of millimetres, such as 35 or 35,5."));
        return;
    }
    const QString why = CustomSizeRefusal(*w, *h, {*from, *to});
    if (!why.isEmpty()) {
        refusal->setText(why);
        return;
    }
    chosen = CustomDocument(*w, *h, {*from, *to});
    QDialog::accept();
}
