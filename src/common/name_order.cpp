/*
 * Builds case-folded UTF-8 keys for names and orders names by those keys, breaking ties with the
 * plain QString comparison.
 */
#include "common/name_order.h"

#include "common/utf8.h"

void appendListingKey(std::string& keys, QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        // A valid surrogate pair is folded as one code point; a lone surrogate is folded as it
        // stands.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
        appendUtf8(keys, QChar::toCaseFolded(c));
    }
}

bool listingOrderLess(const QString& a, const QString& b)
{
    std::string keyA;
    std::string keyB;
    appendListingKey(keyA, a);
    appendListingKey(keyB, b);
    const int order = keyA.compare(keyB);
    return order != 0 ? order < 0 : a < b;
}
