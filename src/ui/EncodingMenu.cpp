/*
 * Builds three submenus under the given menu: one that reads the current file again in a chosen
 * encoding or with no format given, one that picks the encoding of the next save, and one that
 * converts the line ends. The encodings come from a fixed Japanese-first list plus the other
 * usable encodings, found on first use. Each menu item is paired with a Choice that its click
 * handler copies. After a save-encoding or line-end click, showFormat moves the check marks to the
 * current document's format; the reopen items get no marks.
 */
#include "ui/EncodingMenu.h"

#include "text/EncodingLabels.h"

namespace rilo {

namespace {

// The encodings Japanese files come in, first; the others that a page may
// declare follow in a submenu of their own.
struct Listed {
    // Refers to one of the shared encoding constants; bom says whether the entry stands for the
    // form with the byte order mark.
    const QString& encoding;
    bool bom;
    const char* caption;
};
// UTF-8 appears twice, without and with the mark, so a match on encoding alone cannot tell these
// two apart.
const Listed Japanese[] = {
    {encodings::Cp932, false, "Shift_JIS"},       {encodings::EucJp, false, "EUC-JP"},
    {encodings::Iso2022Jp, false, "ISO-2022-JP"}, {encodings::Utf8, false, "UTF-8"},
    {encodings::Utf8, true, "UTF-8 BOM付き"},     {encodings::Utf16Le, true, "UTF-16LE"},
    {encodings::Utf16Be, true, "UTF-16BE"},
};

bool listedAmongJapanese(const QString& encoding) {
    for (const Listed& l : Japanese)
        if (l.encoding == encoding)
            return true;
    return false;
}

// The other encodings that can be read and written here, found once: both
// submenus list them, and each look opens a converter.
const QStringList& otherEncodings() {
    // The lambda runs on the first call only, so every later call returns the same list without
    // opening converters again.
    static const QStringList others = [] {
        QStringList found;
        for (const QString& name : encodingNames())
            if (!listedAmongJapanese(name) && name != u"replacement" && name != u"x-user-defined" &&
                decodeStrictly("a", name))
                found << name;
        return found;
    }();
    return others;
}

// Turns hyphens into underscores and adds "_bom" for a marked entry: prefix "reopen_" with an
// encoding named "a-b" gives "reopen_a_b", or "reopen_a_b_bom".
QString itemName(const QString& prefix, const QString& encoding, bool bom) {
    QString name = prefix + encoding;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return bom ? name + QStringLiteral("_bom") : name;
}

} // namespace

EncodingMenu::EncodingMenu(Menu& top, Workspace& workspace, FileCommands& files,
                           FormatCommands& formats)
    : workspace_(workspace), files_(files), formats_(formats) {

    Menu& reopen = top.addSubmenu(QStringLiteral("reopenMenu"),
                                  QStringLiteral("文字コードを指定して開き直す"));
    autoDetectItem = &reopen.addItem(QStringLiteral("reopenAutoItem"), QStringLiteral("自動判別"));
    // Passes no format, unlike the encoding items below, which each pass their own.
    autoDetectItem->onClick = [this] { files_.reopen(std::nullopt); };
    reopen.addSeparator(QStringLiteral("reopenSeparator"));
    addEncodings(reopen, QStringLiteral("reopen_"), reopenChoices, false);
    // Each handler holds a copy of its Choice, not a reference into the vector.
    for (const Choice& c : reopenChoices)
        c.item->onClick = [this, c] { files_.reopen(TextFormat{c.encoding, c.bom}); };

    Menu& save =
        top.addSubmenu(QStringLiteral("saveEncodingMenu"), QStringLiteral("保存する文字コード"));
    addEncodings(save, QStringLiteral("saveIn_"), saveChoices, true);
    for (const Choice& c : saveChoices)
        c.item->onClick = [this, c] {
            formats_.saveIn(c.encoding, c.bom);
            showFormat();
        };

    Menu& ends = top.addSubmenu(QStringLiteral("lineEndMenu"), QStringLiteral("改行コード"));
    const std::array<std::pair<const char*, const char*>, 3> lineEnds{
        {{"lineEndCrLfItem", "CR+LF"}, {"lineEndLfItem", "LF"}, {"lineEndCrItem", "CR"}}};
    // Item i stands for LineEnd(i), so the table's order must follow the values of LineEnd;
    // showFormat compares in the same way.
    for (int i = 0; i < 3; ++i) {
        lineEndItems[i] = &ends.addItem(QString::fromLatin1(lineEnds[i].first),
                                        QString::fromLatin1(lineEnds[i].second));
        lineEndItems[i]->onClick = [this, i] {
            formats_.convertLineEnds(LineEnd(i));
            showFormat();
        };
    }
}

void EncodingMenu::addEncodings(Menu& menu, const QString& prefix, std::vector<Choice>& choices,
                                bool utf16Bom) {
    for (const Listed& l : Japanese) {
        // For reopen the UTF-16 entries carry no mark and for save they do; the UTF-8 entry with
        // the mark keeps it in both. The item name follows l.bom, so the UTF-16 items are named
        // with "_bom" either way.
        const bool bom = l.bom && (l.encoding == encodings::Utf8 || utf16Bom);
        MenuItem& item =
            menu.addItem(itemName(prefix, l.encoding, l.bom), QString::fromUtf8(l.caption));
        choices.push_back({l.encoding, bom, &item});
    }
    Menu& others = menu.addSubmenu(prefix + QStringLiteral("othersMenu"), QStringLiteral("その他"));
    for (const QString& encoding : otherEncodings())
        choices.push_back(
            {encoding, false, &others.addItem(itemName(prefix, encoding, false), encoding)});
}

void EncodingMenu::showFormat() {
    const TextFormat& format = document().format();
    for (const Choice& c : saveChoices) {
        // Only for UTF-8 does the mark decide the item, since it alone has two entries; a UTF-16
        // item is checked on its encoding alone.
        const bool bomCounts = c.encoding == encodings::Utf8;
        c.item->setChecked(c.encoding == format.encoding && (!bomCounts || c.bom == format.bom));
    }
    for (int i = 0; i < 3; ++i)
        lineEndItems[i]->setChecked(LineEnd(i) == format.lineEnd);
}

} // namespace rilo
