/*
 * Holds the eight octants' texts and builds an answer listing for an octant's items. octantText
 * looks up a table built once, on first use. answerListing walks every item of a slot and keeps
 * those whose segment letter is one of the octant's two letters. Each kept item becomes a line of
 * its letter, an answer column and the item's text, and answerListingCaption gives the matching
 * window title.
 */
#include "results/octant_texts.h"

#include <array>

namespace {

const std::array<OctantText, OctantCount>& octantTable()
{
    // Each row holds a button label, a description, a text file name, a window caption and the
    // octant's two segment letters.
    static const std::array<OctantText, OctantCount> table = { {
        { QStringLiteral("AP"), QStringLiteral("Vezető, autokratikus személyiség"), QStringLiteral("ap.txt"),
          QStringLiteral("Értelmezés: AP-11"), 'a', 'p' },
        { QStringLiteral("BC"), QStringLiteral("Versengő, narcisztikus személyiség"), QStringLiteral("bc.txt"),
          QStringLiteral("Értelmezés: BC-22"), 'b', 'c' },
        { QStringLiteral("DE"), QStringLiteral("Agresszív, szadisztikus személyiség"), QStringLiteral("de.txt"),
          QStringLiteral("Értelmezés: DE-33"), 'd', 'e' },
        { QStringLiteral("FG"), QStringLiteral("Lázadó-bizalmatlan személyiség"), QStringLiteral("fg.txt"),
          QStringLiteral("Értelmezés: FG-44"), 'f', 'g' },
        { QStringLiteral("IH"), QStringLiteral("Önmagát háttérbe szorító, mazochisztikus személyiség"),
          QStringLiteral("ih.txt"), QStringLiteral("Értelmezés: IH-55"), 'i', 'h' },
        { QStringLiteral("JK"), QStringLiteral("Docilis, dependens személyiség"), QStringLiteral("jk.txt"),
          QStringLiteral("Értelmezés: JK-66"), 'j', 'k' },
        { QStringLiteral("LM"), QStringLiteral("Kooperatív, túl - konvencionális személyiség"),
          QStringLiteral("lm.txt"), QStringLiteral("Értelmezés: LM-77"), 'l', 'm' },
        { QStringLiteral("NO"), QStringLiteral("Felelősségteljes, hypernormális személyiség"),
          QStringLiteral("no.txt"), QStringLiteral("Értelmezés: NO-88"), 'n', 'o' },
    } };
    return table;
}

QString answerColumn(std::uint8_t answer)
{
    switch (answer) {
    // Every column is eight characters wide, so the item texts after it line up.
    case AnswerTrue:
        return QStringLiteral(": igen  ");
    case AnswerFalse:
        return QStringLiteral(": nem   ");
    case AnswerNone:
        return QStringLiteral(": semmi ");
    default:
        // Only a hand-edited archive holds other codes: show the code itself.
        return (QStringLiteral(": ") + QString::number(answer)).leftJustified(8);
    }
}

} // namespace

const OctantText& octantText(int octant)
{
    // There is no range check: octant must be from 0 to OctantCount - 1.
    return octantTable()[octant];
}

QStringList answerListing(const ExamRecord& record, ExamSlot slot, char first, char second)
{
    QStringList lines;
    // Items are numbered from 1 to ItemCount.
    for (int n = 1; n <= ItemCount; ++n) {
        const ItemRecord& item = record.item(slot, n);
        if (item.segment == first || item.segment == second)
            lines.append(QChar::fromLatin1(item.segment) + answerColumn(item.answer) + item.text);
    }
    return lines;
}

QString answerListingCaption(ExamSlot slot, char first, char second)
{
    // For example, "Saját vizsgálat. Kérdéscsoport: a,p".
    return (slot == ExamSlot::Own ? QStringLiteral("Saját vizsgálat. ") : QStringLiteral("Vendég vizsgálat. "))
        + QStringLiteral("Kérdéscsoport: ") + QChar::fromLatin1(first) + QLatin1Char(',') + QChar::fromLatin1(second);
}
