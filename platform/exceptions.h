#pragma once
// The exception classes every component raises: a message text and nothing else. The application's
// default handler shows the message and the program goes on.

#include <exception>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(std::string Message) : fMessage(std::move(Message)) {}
  const std::string& Message() const noexcept { return fMessage; }
  const char* what() const noexcept override { return fMessage.c_str(); }

private:
  std::string fMessage;
};

// Streams: reading or writing fewer bytes than asked for, and files that cannot be opened or created.
class EStreamError : public Exception { using Exception::Exception; };
class EReadError : public EStreamError { using EStreamError::EStreamError; };
class EWriteError : public EStreamError { using EStreamError::EStreamError; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };

inline constexpr const char* SReadError = "Stream read error";
inline constexpr const char* SWriteError = "Stream write error";

// An object given to a property that can only be set in place: "Cannot assign a TX to a TY".
class EConvertError : public Exception { using Exception::Exception; };

// A picture file that exists but holds no picture the program can read.
class EInvalidGraphic : public Exception { using Exception::Exception; };
