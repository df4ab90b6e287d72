#pragma once

#include <QString>

#include <exception>

// Thrown by a token list whose output is full; the writer of a value or definition catches
// it around the whole build and keeps what the list collected. Not one of the system's
// exceptions (it is no error): its source is empty and its message "truncated".
class VnTruncateException : public std::exception
{
public:
    VnTruncateException();
    ~VnTruncateException() override;

    const QString& Source() const { return mSource; }
    const QString& Message() const { return mMessage; }
    const char* what() const noexcept override;

private:
    QString mSource;
    QString mMessage;
};
