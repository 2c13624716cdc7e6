#pragma once
// Exceptions of the platform layer. Archive, file and invalid-argument errors
// are caught around document reading and writing and around converter calls;
// everything below them only throws.

#include <QString>
#include <exception>
#include <string>

class CException : public std::exception {
public:
    explicit CException(QString detail = {});
    const char* what() const noexcept override;
    // A sentence for the user's message box (Japanese), naming the cause.
    virtual QString GetErrorMessage() const;
    const QString& Detail() const { return m_detail; }

protected:
    QString m_detail;
    std::string m_what;
};

// A record could not be read or written as the archive format demands.
class CArchiveException : public CException {
public:
    enum Cause {
        none = 0,
        genericException,
        readOnly,
        endOfFile,      // read past the end, or a count larger than the bytes left
        writeOnly,
        badIndex,       // object back-reference to an index never read
        badClass,       // unknown class name, or a class of the wrong base
        badSchema,      // schema number not accepted by the class
    };
    explicit CArchiveException(Cause cause, QString fileName = {}, QString detail = {});
    Cause m_cause;
    QString m_strFileName;
    QString GetErrorMessage() const override;
};

// The file system refused an operation (open, read, write, rename).
class CFileException : public CException {
public:
    enum Cause {
        none = 0,
        genericException,
        fileNotFound,
        badPath,
        accessDenied,
        diskFull,
        endOfFile,
    };
    explicit CFileException(Cause cause, QString fileName = {}, QString detail = {});
    Cause m_cause;
    QString m_strFileName;
    QString GetErrorMessage() const override;
};

// An index outside an array, or an argument no operation can accept.
class CInvalidArgException : public CException {
public:
    explicit CInvalidArgException(QString detail = {});
    QString GetErrorMessage() const override;
};
