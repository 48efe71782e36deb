#pragma once
// The one order in which the program lists names, for every caller (the
// archive folder's listing, the course page, the group summary): each
// character case-folded, compared by its code point; names that fold alike
// by their UTF-16 code units, so that the order is total and the same on
// every system.
#include <QString>
#include <QStringView>
#include <string>

// The name's key added to `keys`: each character case-folded, in UTF-8,
// whose bytes compare as the code points do.
void appendListingKey(std::string& keys, QStringView name);

// Whether `a` comes before `b` in the listing's order.
bool listingOrderLess(const QString& a, const QString& b);
