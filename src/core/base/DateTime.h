#pragma once
// The catalogue's date-time: an OLE automation date (days since 30 December 1899 00:00,
// local time, the fraction being the time of day) with a status.
#include <ctime>
#include <string>

namespace rh {

struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class DateTime {
public:
    enum Status { Valid = 0, Invalid = 1, Null = 2 };

    DateTime() = default; // 0.0, valid: 30.12.1899 00:00:00
    explicit DateTime(double oleDate, Status status = Valid) : m_date(oleDate), m_status(status) {}

    static DateTime fromParts(const DateParts& parts); // invalid when a part is out of range
    static DateTime fromTimeT(std::time_t t);           // local time
    static DateTime now();
    static DateTime invalid() { return DateTime(0.0, Invalid); }

    double oleDate() const { return m_date; }
    Status status() const { return m_status; }
    bool isValid() const { return m_status == Valid; }
    void setStatus(Status s) { m_status = s; }

    // Calendar parts, rounded to the nearest second; false for a non-valid date.
    bool parts(DateParts& out) const;
    // Local time as time_t; -1 when not valid.
    std::time_t toTimeT() const;

    // strftime-like with %d %m %Y %y %H %M %S %%; "Invalid DateTime" for an invalid date,
    // empty for a null date.
    std::string format(const char* pattern = "%d.%m.%Y %H:%M:%S") const;

    bool operator==(const DateTime& o) const { return m_date == o.m_date && m_status == o.m_status; }

private:
    double m_date = 0.0;
    Status m_status = Valid;
};

} // namespace rh
