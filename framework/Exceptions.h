#pragma once
// The framework's exception classes. Programming errors throw these with fixed English messages;
// handlers that swallow exceptions catch std::exception only.

#include <QString>
#include <stdexcept>

namespace fw {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& Message)
        : std::runtime_error(Message.toStdString()), FMessage(Message) {}
    const QString& Message() const noexcept { return FMessage; }

private:
    QString FMessage;
};

class EConvertError : public Exception { using Exception::Exception; };
class EArgumentException : public Exception { using Exception::Exception; };
class EArgumentNilException : public EArgumentException { using EArgumentException::EArgumentException; };
class EArgumentOutOfRangeException : public EArgumentException { using EArgumentException::EArgumentException; };
class EInvalidCast : public Exception { using Exception::Exception; };
class EInvalidOperation : public Exception { using Exception::Exception; };
class EComponentError : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
/// A file that cannot be opened, with the platform's wording.
class EFOpenError : public Exception { using Exception::Exception; };
/// A file that cannot be created or written, with the platform's wording.
class EFCreateError : public Exception { using Exception::Exception; };
/// A failure of the platform's file system, with its error text.
class EInOutError : public Exception { using Exception::Exception; };

} // namespace fw
