#include <set>
#include <string>

#include <QString>
#include <gtest/gtest.h>

#include "DocumentCatalogue.h"

namespace {
bool Inside(BandMm band, double length)
{
    return !band.Stated() || (band.From > 0 && band.From <= band.To && band.To <= length);
}
} // namespace

TEST(Catalogue, EveryRowMakesSenseOnItsOwn)
{
    ASSERT_GE(Catalogue().size(), 40u);
    std::set<std::string> ids;
    for (const CatalogueDocument& d : Catalogue()) {
        const std::string id = d.Id;
        EXPECT_TRUE(ids.insert(id).second) << id << " twice";
        EXPECT_GE(d.WidthMm, 20) << id;
        EXPECT_LE(d.WidthMm, 100) << id;
        EXPECT_GE(d.HeightMm, 20) << id;
        EXPECT_LE(d.HeightMm, 100) << id;
        for (const char* text : {d.Country, d.CountryEn, d.Codes, d.Name, d.NameEn, d.Source})
            EXPECT_GT(std::string(text).size(), 1u) << id;
        EXPECT_TRUE(Inside(d.Head.Head, d.HeightMm)) << id;
        EXPECT_TRUE(Inside(d.Head.Crown, d.HeightMm)) << id;
        EXPECT_TRUE(Inside(d.Head.Eyes, d.HeightMm)) << id;
        // The head stands in the photo below the room the rule leaves above it, with its eyes
        // inside the head.
        if (d.Head.Crown.Stated() && d.Head.Head.Stated()) {
            EXPECT_LE(d.Head.Crown.From + d.Head.Head.From, d.HeightMm) << id;
        }
        if (d.Head.Eyes.Stated() && d.Head.Head.Stated()) {
            EXPECT_LT(d.Head.Eyes.From, d.HeightMm - d.Head.Head.From / 3) << id;
        }
        if (d.Digital) {
            const DigitalRule& r = *d.Digital;
            for (const auto& [least, most] :
                 {std::pair {r.MinWidthPx, r.MaxWidthPx}, std::pair {r.MinHeightPx, r.MaxHeightPx},
                  std::pair {r.MinKilobytes, r.MaxKilobytes}}) {
                EXPECT_GE(least, 0) << id;
                EXPECT_TRUE(most == 0 || least <= most) << id;
            }
        }
        EXPECT_EQ(CatalogueDocumentById(id), &d);
    }
    EXPECT_EQ(CatalogueDocumentById("no-such-document"), nullptr);
}

TEST(Catalogue, TheIssueNamesDocumentsAreThere)
{
    for (const char* id :
         {"it-passaporto", "it-cie", "it-patente", "it-permesso", "schengen-visto", "us-passport",
          "us-visa", "us-greencard", "ca-passport", "gb-passport", "gb-visa"})
        EXPECT_NE(CatalogueDocumentById(id), nullptr) << id;
    // The United States measure the eyes' height above the bottom edge, and no crown.
    const CatalogueDocument* us = CatalogueDocumentById("us-passport");
    ASSERT_NE(us, nullptr);
    EXPECT_DOUBLE_EQ(us->WidthMm, 50.8);
    EXPECT_TRUE(us->Head.Eyes.Stated());
    EXPECT_FALSE(us->Head.Crown.Stated());
}

TEST(Catalogue, SearchFindsWordsInAnyOrderWithoutCaseOrAccents)
{
    const struct
    {
        const char* query;
        const char* id;
        bool found;
    } cases[] = {
        {"stati uniti passaporto", "us-passport", true},
        {"passaporto STATI uniti", "us-passport", true},
        {"usa visa", "us-visa", true},
        {"usa visa", "us-passport", false},
        {"stati uniti passaporto", "it-passaporto", false},
        {"35x45", "it-passaporto", true},
        {"35 x 45", "it-passaporto", true},
        {"35x45", "us-passport", false},
        {"50.8x50.8", "us-passport", true},
        {"50,8x50,8", "us-passport", true},
        {"carta identita elettronica", "it-cie", true},
        {"CARTA D'IDENTITÀ", "it-cie", true},
        {"italy identity", "it-cie", true},
        {"ITA cie", "it-cie", true},
        {"cie", "it-passaporto", false},
        {"regno unito", "gb-passport", true},
        {"united kingdom visa", "gb-visa", true},
        {"gbr", "gb-passport", true},
        {"canada 50x70", "ca-passport", true},
        {"", "ca-passport", true},
        {"   ", "ca-passport", true},
        {"xyz", "it-passaporto", false},
    };
    for (const auto& c : cases) {
        const CatalogueDocument* d = CatalogueDocumentById(c.id);
        ASSERT_NE(d, nullptr) << c.id;
        EXPECT_EQ(MatchesQuery(*d, QString::fromUtf8(c.query)), c.found)
            << c.query << " / " << c.id;
    }
}

TEST(Catalogue, NamesAndSizesAsAnItalianReadsThem)
{
    const CatalogueDocument* us = CatalogueDocumentById("us-passport");
    ASSERT_NE(us, nullptr);
    EXPECT_EQ(DocumentTitle(*us), QStringLiteral("Stati Uniti — Passaporto"));
    EXPECT_EQ(SizeText(*us), QStringLiteral("50,8 x 50,8 mm"));
    const CatalogueDocument custom = CustomDocument(30, 40, IcaoHead(40));
    EXPECT_EQ(DocumentTitle(custom), QStringLiteral("Formato personalizzato"));
    EXPECT_EQ(SizeText(custom), QStringLiteral("30 x 40 mm"));
    // ICAO's 32 to 36 mm of 45, in proportion.
    EXPECT_DOUBLE_EQ(IcaoHead(45).From, 32);
    EXPECT_DOUBLE_EQ(IcaoHead(45).To, 36);
    EXPECT_DOUBLE_EQ(IcaoHead(90).To, 72);
    EXPECT_DOUBLE_EQ(custom.Head.Head.To, 32);
    EXPECT_FALSE(custom.Digital.has_value());
}
