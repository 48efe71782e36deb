// The integer conversion of field texts against a plain reference of its
// grammar: blanks* [+|-] ( digits | '$' hexdigits ), within 32 bits. The
// input's bytes are taken as UTF-16 code units, so any text can turn up.
#include "common/errors.h"
#include "fuzz_support.h"

#include <optional>

namespace {

std::optional<long long> reference(const std::u16string& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    int base = 10;
    if (i < s.size() && s[i] == u'$') {
        base = 16;
        ++i;
    }
    if (i == s.size())
        return std::nullopt;
    long long value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > (1LL << 32)) // far enough past either end to stop growing
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    // Mostly ASCII helps the search reach the interesting texts.
    if (size % 2)
        for (char16_t& c : units)
            c &= 0x7f;
    // Taken unit by unit: the UTF-16 conversions would drop a leading BOM.
    const QString text(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));

    std::optional<long long> actual;
    try {
        actual = strToInt(text);
    } catch (const ConvertError& error) {
        FUZZ_CHECK(error.message() == QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
    FUZZ_CHECK(actual == reference(units));
    // Every value prints back to itself.
    if (actual)
        FUZZ_CHECK(strToInt(QString::number(*actual)) == *actual);
    return 0;
}
