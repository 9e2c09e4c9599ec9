#include "DocumentChooser.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

#include "ModalDriver.h"

namespace {
// The chooser as a user meets it: shown, its search field holding the keys.
struct Chooser
{
    DocumentChooser dialog {nullptr};
    QLineEdit* search = dialog.findChild<QLineEdit*>();
    QListWidget* list = dialog.findChild<QListWidget*>();

    Chooser()
    {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    void Type(const QString& text) { QTest::keyClicks(search, text); }
    void Key(Qt::Key key) { QTest::keyClick(search, key); }
    QString Current() const
    {
        return list->currentItem() ? list->currentItem()->text() : QString();
    }
    QStringList Shown() const
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->isHidden())
                rows << list->item(i)->text();
        return rows;
    }
};

void ForgetRecentDocuments()
{
    QSettings(QStringLiteral("Orvella"), QStringLiteral("Orvella")).clear();
}
} // namespace

TEST(DocumentChooser, TypingFiltersAndReturnChoosesTheFirstDocument)
{
    ForgetRecentDocuments();
    Chooser c;
    EXPECT_EQ(c.dialog.windowTitle(), QStringLiteral("Scegli il documento"));
    EXPECT_EQ(QApplication::focusWidget(), c.search);
    // Grouped by country, Italy first, a heading above each country's rows; the last row is the
    // size of one's own.
    EXPECT_EQ(c.Shown().value(0), QStringLiteral("Italia"));
    EXPECT_EQ(c.Shown().value(1), QStringLiteral("Italia — Passaporto (35 x 45 mm)"));
    EXPECT_EQ(c.Shown().last(), QStringLiteral("Formato personalizzato…"));
    EXPECT_EQ(c.Current(), QStringLiteral("Italia — Passaporto (35 x 45 mm)"));

    c.Type(QStringLiteral("stati uniti passaporto"));
    EXPECT_EQ(c.Shown(),
              (QStringList {QStringLiteral("Stati Uniti"),
                            QStringLiteral("Stati Uniti — Passaporto (50,8 x 50,8 mm)"),
                            QStringLiteral("Formato personalizzato…")}));
    EXPECT_EQ(c.Current(), QStringLiteral("Stati Uniti — Passaporto (50,8 x 50,8 mm)"));
    c.Key(Qt::Key_Return);
    EXPECT_EQ(c.dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(c.dialog.Chosen());
    EXPECT_STREQ(c.dialog.Chosen()->Id, "us-passport");
}

TEST(DocumentChooser, UpAndDownSkipTheHeadingsAndEscapeChoosesNothing)
{
    ForgetRecentDocuments();
    Chooser c;
    c.Type(QStringLiteral("usa"));
    const QString first = c.Current();
    EXPECT_TRUE(first.startsWith(QStringLiteral("Stati Uniti — "))) << first.toStdString();
    c.Key(Qt::Key_Down);
    EXPECT_TRUE(c.Current().startsWith(QStringLiteral("Stati Uniti — ")));
    EXPECT_NE(c.Current(), first);
    c.Key(Qt::Key_Up);
    c.Key(Qt::Key_Up); // the heading above stays out of reach
    EXPECT_EQ(c.Current(), first);
    c.Key(Qt::Key_Escape);
    EXPECT_EQ(c.dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(c.dialog.Chosen());
    EXPECT_TRUE(RecentDocuments().isEmpty());
}

TEST(DocumentChooser, TheFiveChosenLastStandOnTopNewestFirst)
{
    ForgetRecentDocuments();
    for (const char* id :
         {"it-cie", "us-visa", "ca-passport", "gb-passport", "it-patente", "us-visa"})
        RememberDocument(QString::fromLatin1(id));
    EXPECT_EQ(RecentDocuments(),
              (QStringList {"us-visa", "it-patente", "gb-passport", "ca-passport", "it-cie"}));
    RememberDocument(QStringLiteral("schengen-visto"));
    EXPECT_EQ(RecentDocuments().size(), RecentCount);
    EXPECT_EQ(RecentDocuments().first(), QStringLiteral("schengen-visto"));

    Chooser c;
    EXPECT_EQ(c.Shown().value(0), QStringLiteral("Scelti di recente"));
    EXPECT_EQ(c.Shown().value(1), QStringLiteral("Area Schengen — Visto (35 x 45 mm)"));
    EXPECT_EQ(c.Current(), c.Shown().value(1));
    // Typing searches the whole catalogue; the recent ones stand aside meanwhile.
    c.Type(QStringLiteral("schengen"));
    EXPECT_EQ(c.Shown().count(QStringLiteral("Area Schengen — Visto (35 x 45 mm)")), 1);
    c.Key(Qt::Key_Return);
    EXPECT_STREQ(c.dialog.Chosen()->Id, "schengen-visto");
    ForgetRecentDocuments();
}

TEST(DocumentChooser, ASizeOfOnesOwnIsAskedForAndRefusedInItalianWhenOutOfRange)
{
    ForgetRecentDocuments();
    Chooser c;
    c.Type(QStringLiteral("nessun documento ha questo nome"));
    EXPECT_EQ(c.Current(), QStringLiteral("Formato personalizzato…"));
    QStringList refusals;
    bool proposedIcao = false;
    WhenModal([&](QWidget* modal) {
        auto* custom = qobject_cast<CustomSizeDialog*>(modal);
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(custom->windowTitle(), QStringLiteral("Formato personalizzato"));
        const QList<QLineEdit*> fields = custom->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 4);
        QLabel* refusal = nullptr;
        for (QLabel* label : custom->findChildren<QLabel*>())
            if (label->styleSheet().contains(QStringLiteral("color")))
                refusal = label;
        ASSERT_NE(refusal, nullptr);
        // Typing a new height proposes ICAO's head for it: 32 to 36 mm of 45.
        fields[1]->clear();
        QTest::keyClicks(fields[1], QStringLiteral("40"));
        proposedIcao = fields[2]->text() == QStringLiteral("28,4")
            && fields[3]->text() == QStringLiteral("32");
        const auto tryWith = [&](const char* w, const char* h, const char* from, const char* to) {
            for (int i = 0; i < 4; ++i)
                fields[i]->setText(QString::fromLatin1(std::array {w, h, from, to}[i]));
            custom->accept();
            refusals << refusal->text();
        };
        tryWith("19", "40", "28", "32");
        tryWith("30", "101", "28", "32");
        tryWith("30", "40", "33", "32");
        tryWith("30", "40", "28", "37");
        tryWith("30", "quaranta", "28", "32");
        tryWith("100", "94", "70", "80");
        EXPECT_TRUE(custom->isVisible()) << "refused values keep the dialog open";
        tryWith("30,5", "40", "28", "32");
    });
    c.Key(Qt::Key_Return);
    EXPECT_TRUE(proposedIcao);
    ASSERT_EQ(refusals.size(), 7);
    EXPECT_EQ(refusals[0],
              QStringLiteral("La larghezza e l'altezza della foto devono essere tra 20 e 100 mm."));
    EXPECT_EQ(refusals[1], refusals[0]);
    EXPECT_TRUE(refusals[2].startsWith(QStringLiteral("L'altezza della testa va da un minimo")));
    EXPECT_TRUE(refusals[3].contains(QStringLiteral("36 mm"))) << refusals[3].toStdString();
    EXPECT_TRUE(refusals[4].startsWith(QStringLiteral("Scrivere ogni misura")));
    EXPECT_TRUE(refusals[5].startsWith(QStringLiteral("Una foto di 100 x 94 mm")));
    EXPECT_TRUE(refusals[6].isEmpty());
    ASSERT_EQ(c.dialog.result(), QDialog::Accepted);
    const CatalogueDocument chosen = *c.dialog.Chosen();
    EXPECT_DOUBLE_EQ(chosen.WidthMm, 30.5);
    EXPECT_DOUBLE_EQ(chosen.HeightMm, 40);
    EXPECT_DOUBLE_EQ(chosen.Head.Head.From, 28);
    EXPECT_DOUBLE_EQ(chosen.Head.Head.To, 32);
    EXPECT_TRUE(RecentDocuments().isEmpty());
}

TEST(DocumentChooser, TheLimitsOfASizeOfOnesOwn)
{
    const struct
    {
        double w, h, from, to;
        bool made;
    } cases[] = {
        {20, 20, 14, 16, true},    {100, 93, 66, 74, true}, // 367 + 1 pixels of 368 down
        {100, 94, 66, 74, false},  {19.9, 45, 32, 36, false}, {35, 100.1, 32, 36, false},
        {35, 45, 0, 36, false},    {35, 45, 36, 32, false},   {35, 45, 32, 40.5, true},
        {35, 45, 32, 40.6, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomSizeRefusal(c.w, c.h, {c.from, c.to}).isEmpty(), c.made)
            << c.w << " x " << c.h << ", " << c.from << " to " << c.to;
}
