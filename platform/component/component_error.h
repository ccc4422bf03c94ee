#pragma once

#include <QString>
#include <exception>
#include <string>

// Every failure a component reports to its caller is one of these: the standard run-time error
// number (what scripts test) and its description.
namespace platform::component {

enum ErrorNumber : int {
    kErrInvalidCall = 5,          // invalid procedure call or argument
    kErrOverflow = 6,
    kErrSubscript = 9,            // subscript out of range
    kErrDivisionByZero = 11,
    kErrTypeMismatch = 13,
    kErrFileNotFound = 53,
    kErrFileAccess = 75,          // path/file access error
    kErrObjectNotSet = 91,
    kErrInvalidUseOfNull = 94,
    kErrCannotCreate = 429,       // the component cannot be created
    kErrNoSuchMember = 438,       // object doesn't support this property or method
    kErrWrongArguments = 450,
    kErrDuplicateKey = 457,
};

class ComponentError : public std::exception {
public:
    // An empty description takes the standard one for the number.
    explicit ComponentError(int number, const QString& description = QString());

    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

    // The standard description of a run-time error number ("" for numbers this layer never raises).
    static QString standardDescription(int number);

private:
    int number_;
    QString description_;
    std::string what_;
};

[[noreturn]] void raise(int number, const QString& description = QString());

} // namespace platform::component
