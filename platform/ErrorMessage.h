#pragma once
// The sentence for the user about a failure caught as a standard exception,
// where a command catches everything a reader may raise: the framework
// exception's own message, a text saying memory ran out for std::bad_alloc,
// and `otherCause` for any other (when empty, the framework's text for an
// unexpected error).

#include <QString>

#include <exception>

QString ErrorMessageOf(const std::exception& error, const QString& otherCause = {});
