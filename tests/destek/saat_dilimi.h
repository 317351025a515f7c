#pragma once
// A check run in a given time zone: sets TZ while it lives and puts the previous one back.

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

class SaatDilimi
{
public:
    explicit SaatDilimi(const QByteArray& tz) : onceki_(qgetenv("TZ")), vardi_(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~SaatDilimi()
    {
        if (vardi_)
            qputenv("TZ", onceki_);
        else
            qunsetenv("TZ");
        tzset();
    }
    SaatDilimi(const SaatDilimi&) = delete;
    SaatDilimi& operator=(const SaatDilimi&) = delete;

private:
    QByteArray onceki_;
    bool vardi_;
};
