/*
 * Converts between calendar parts, time_t and the OLE day count held by DateTime, and formats it.
 * Dates map to a day number counted from 1970-01-01 with integer arithmetic, and back again; the
 * OLE value is that number minus the one for 30.12.1899, with the time of day as a fraction.
 * toTimeT and format both read through parts(), so they share its checks and its rounding to whole
 * seconds.
 */
#include "core/base/DateTime.h"

#include <cmath>
#include <cstdio>

namespace rh {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // Counting the year from March puts the leap day at its end, and January and February belong
    // to the year before. Worked: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080,
    // and 4 × 146097 + 135080 − 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    // This is the inverse of daysFromCivil: split into 400-year eras of 146097 days, find the year
    // of the era and the March-based day, then move January and February into the next year.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// -25569: the OLE value of a date is its daysFromCivil number minus this.
const long long kOleEpoch = daysFromCivil(1899, 12, 30);

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

} // namespace

DateTime DateTime::fromParts(const DateParts& p)
{
    // Years below 100 are refused, and days are checked against the real length of the month, so
    // 29.2.1900 is invalid. Worked: 1.1.1900 12:00 gives days 2 and fraction 0.5, hence 2.5.
    if (p.year < 100 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1
        || p.day > daysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0
        || p.minute > 59 || p.second < 0 || p.second > 59)
        return invalid();
    const long long days = daysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)) - kOleEpoch;
    const double fraction = (p.hour * 3600 + p.minute * 60 + p.second) / 86400.0;
    // Before the epoch the OLE form keeps the time of day positive: -1.25 is 29.12.1899 06:00.
    return DateTime(days >= 0 ? days + fraction : days - fraction);
}

DateTime DateTime::fromTimeT(std::time_t t)
{
    std::tm tm {};
    if (!localtime_r(&t, &tm))
        return invalid();
    return fromParts({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec});
}

DateTime DateTime::now()
{
    return fromTimeT(std::time(nullptr));
}

bool DateTime::parts(DateParts& out) const
{
    if (m_status != Valid || !std::isfinite(m_date) || std::fabs(m_date) > 3e6)
        return false;
    // Whole days and the time of day, both as absolute values of the OLE form.
    double dayPart = std::trunc(m_date);
    double fraction = std::fabs(m_date - dayPart);
    // Rounding to whole seconds can reach 86400 for a time such as 23:59:59.7; the branch below
    // carries it into the day count.
    long long seconds = std::llround(fraction * 86400.0);
    long long days = static_cast<long long>(dayPart);
    if (seconds >= 86400) { // rounding reached the next day
        seconds -= 86400;
        days += m_date >= 0 ? 1 : -1;
    }
    civilFromDays(days + kOleEpoch, out.year, out.month, out.day);
    out.hour = static_cast<int>(seconds / 3600);
    out.minute = static_cast<int>(seconds / 60 % 60);
    out.second = static_cast<int>(seconds % 60);
    return true;
}

std::time_t DateTime::toTimeT() const
{
    DateParts p;
    if (!parts(p))
        return -1;
    std::tm tm {};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    // A value of -1 lets mktime work out daylight saving time for that date itself.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string DateTime::format(const char* pattern) const
{
    if (m_status == Null)
        return {};
    DateParts p;
    if (!parts(p))
        return "Invalid DateTime";
    std::string out;
    char buf[16];
    for (const char* c = pattern; *c; ++c) {
        // A '%' as the last character is copied as it is; an unknown letter keeps its '%', so "%q"
        // stays "%q".
        if (*c != '%' || !c[1]) {
            out.push_back(*c);
            continue;
        }
        ++c;
        switch (*c) {
        case 'd': std::snprintf(buf, sizeof buf, "%02d", p.day); break;
        case 'm': std::snprintf(buf, sizeof buf, "%02d", p.month); break;
        case 'Y': std::snprintf(buf, sizeof buf, "%d", p.year); break;
        case 'y': std::snprintf(buf, sizeof buf, "%02d", p.year % 100); break;
        case 'H': std::snprintf(buf, sizeof buf, "%02d", p.hour); break;
        case 'M': std::snprintf(buf, sizeof buf, "%02d", p.minute); break;
        case 'S': std::snprintf(buf, sizeof buf, "%02d", p.second); break;
        case '%': std::snprintf(buf, sizeof buf, "%%"); break;
        default: std::snprintf(buf, sizeof buf, "%%%c", *c); break;
        }
        out += buf;
    }
    return out;
}

} // namespace rh
