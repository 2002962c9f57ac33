/*
 * Checks the text side of an update check: comparing dotted versions, building the strings for a
 * server, filtering download links, and reading a product's entry from a reply. These meet in
 * readReply, which picks a section by tag, compares the version found there with the current one,
 * and hands on a link when the version is newer and the link is acceptable. Values reach it
 * through a callback, so a hash in memory stands for the reply here.
 */
#include "update/UpdateLogic.h"
#include "platform/vcl/SysUtils.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace alearo::update;

TEST(IsNewerVersion, ComparesUpToThreePartsAsNumbers)
{
    struct Case
    {
        // A missing part counts as 0, so 2016.6 is older than 2016.6.1. Text that is no number
        // counts as 0 too: "-" as the latest is not newer than 2016.6, yet "-" as the current
        // version is older than 0.0.1. An empty current version is treated differently: the answer
        // is false even against 2017.
        const char *current, *latest;
        bool newer;
    } cases[] = {
        {"2016.6", "2016.7", true},
        {"2016.6", "2016.10", true},         // numbers, not text
        {"2016.6", "2016.6.1", true},
        {"2016.6", "2017", true},
        {"2016.6", "2016.6", false},
        {"2016.6", "2016.6.0.1", false},     // a fourth part is ignored
        {"2016.6", "2016.6.0.9", false},
        {"2016.6", "2016.5.99", false},
        {"2016.6", "-", false},
        {"2016.6", "", false},
        {"", "2017", false},
        {"2016.6", "2016.06", false},
        {"2016.9.9", "2017.0.0", true},      // the first unequal part decides
        {"2017.1", "2016.9.9", false},
        {"2016.6", "2016.99999999999", false},   // out of range reads as 0
        {"2016.6", "2016.x", false},
        {"2016.6", "2016.+7", true},
        {"2016.6", "2016.-7", false},
        {"-", "0.0.1", true},
        {"2016.6", "2016.6.", false},
        {"2016.6", "2016..1", false},       // an empty part is 0
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.current), QString::fromLatin1(c.latest)), c.newer)
            << c.current << " -> " << c.latest;
    }
}

TEST(UpdateTexts, TrimHintsScriptAndSection)
{
    // The space after \x01 also ends the escape, which would otherwise take in the digits of 2016.
    EXPECT_EQ(vcl::Trim(QStringLiteral(" \t\r\n\x01 2016.6 \x1f ")), "2016.6");
    EXPECT_EQ(vcl::Trim(QStringLiteral("  a b  ")), "a b");
    EXPECT_EQ(vcl::Trim(QStringLiteral("\u00A02016.6\u00A0")), "\u00A02016.6\u00A0");   // above code 32: kept
    EXPECT_EQ(vcl::Trim(QStringLiteral(" \x02 ")), "");

    EXPECT_EQ(serverHint(1, QStringLiteral("http://a.example"), true), "Server 1 : http://a.example (DEAD)");
    EXPECT_EQ(serverHint(2, QStringLiteral("https://b.example"), false), "Server 2 : https://b.example");
    EXPECT_EQ(scriptUrl(QStringLiteral("https://b.example")), "https://b.example/update.php");

    // 56 + 256 is 312, whose low byte is 56 again; -1 has all eight low bits set, which gives 255.
    EXPECT_EQ(sectionOf(56), "56");
    EXPECT_EQ(sectionOf(56 + 256), "56");   // the low 8 bits
    EXPECT_EQ(sectionOf(-1), "255");
}

TEST(SafeLink, OnlyHttpAndHttpsAddressesWithAHost)
{
    struct Case
    {
        const char *link;
        bool kept;
    } cases[] = {
        {"http://dl.example/a.zip", true},
        {"https://dl.example/a.zip?x=1#y", true},
        {"HTTPS://DL.EXAMPLE/A.ZIP", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://dl.example/a.zip", false},
        {"smb://host/share/setup.exe", false},
        {"http:", false},
        {"http:///nohost", false},
        {"dl.example/a.zip", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const Case &c : cases) {
        const QString link = QString::fromLatin1(c.link);
        // A kept link comes back exactly as written, capitals included; a refused one comes back
        // as an empty string.
        EXPECT_EQ(safeLink(link), c.kept ? link : QString()) << c.link;
    }
}

TEST(ReadReply, TheVersionAndLinkOfTheProductsSection)
{
    using Ini = QHash<QString, QString>;   // "section/key" -> value
    struct Case
    {
        const char *name;
        Ini ini;
        int tag;
        QString latest;
        bool newer;
        // Stays empty for the same version although that reply holds a link. A file: link is
        // dropped too, but newer remains true.
        QString link;
        bool failed;
    } cases[] = {
        {"newer with a link", {{"56/Version", "2016.6.1"}, {"56/DLink", "http://dl.example/a.zip"}}, 56,
         "2016.6.1", true, "http://dl.example/a.zip", false},
        {"the same version", {{"56/Version", "2016.6"}, {"56/DLink", "http://dl.example/a.zip"}}, 56, "2016.6",
         false, "", false},
        {"a fourth part only", {{"56/Version", "2016.6.0.1"}}, 56, "2016.6.0.1", false, "", false},
        {"an empty version", {{"56/Version", ""}}, 56, "", false, "", false},
        {"only other products", {{"57/Version", "2017"}, {"57/DLink", "http://dl.example/b"}}, 56, "-", false, "",
         true},
        {"newer without a link", {{"56/Version", "2017"}}, 56, "2017", true, "", false},
        {"newer with a local link", {{"56/Version", "2017"}, {"56/DLink", "file:///bin/sh"}}, 56, "2017", true, "",
         false},
        {"the low 8 bits of the tag", {{"56/Version", "2017"}}, 56 + 256, "2017", true, "", false},
    };
    for (const Case &c : cases) {
        // A key the hash lacks gives back the caller's default. That is how "only other products"
        // ends with "-" and failed set, while a Version that is present but empty gives an empty
        // latest and no failure.
        const ReadValue read = [&c](const QString &section, const QString &key, const QString &defaultValue) {
            return c.ini.value(section + u'/' + key, defaultValue);
        };
        const CheckResult result = readReply(read, c.tag, QStringLiteral("2016.6"));
        EXPECT_EQ(result.latest, c.latest) << c.name;
        EXPECT_EQ(result.newer, c.newer) << c.name;
        EXPECT_EQ(result.link, c.link) << c.name;
        EXPECT_EQ(result.failed, c.failed) << c.name;
    }
}
