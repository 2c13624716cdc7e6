/*
 * Builds two texts for each error: a technical one, fixed at construction and returned by what(),
 * and a Japanese sentence for the user, chosen when it is asked for. The base class keeps the
 * detail; archive and file errors then replace the technical text with one that also has the cause
 * number and file name.
 */
#include "platform/CException.h"

// m_what is built from the member, not from the parameter, which has been moved from. This relies
// on m_detail being declared before m_what.
CException::CException(QString detail) : m_detail(std::move(detail)), m_what(m_detail.toStdString()) {}

const char* CException::what() const noexcept
{
    // The pointer stays valid only while this exception lives and m_what is unchanged.
    return m_what.c_str();
}

QString CException::GetErrorMessage() const
{
    return m_detail.isEmpty() ? QStringLiteral("予期しないエラーが発生しました。") : m_detail;
}

CArchiveException::CArchiveException(Cause cause, QString fileName, QString detail)
    : CException(std::move(detail)), m_cause(cause), m_strFileName(std::move(fileName))
{
    // Cause badIndex gives "archive error 5 in", then name and detail. Passing both strings to one
    // arg call keeps a "%3" within the file name from being replaced.
    m_what = QStringLiteral("archive error %1 in %2: %3")
                 .arg(static_cast<int>(m_cause))
                 .arg(m_strFileName, m_detail)
                 .toStdString();
}

QString CArchiveException::GetErrorMessage() const
{
    switch (m_cause) {
    case endOfFile:
        return QStringLiteral("ファイルの終わりを越えて読み込もうとしました。ファイルが壊れているか、途中で切れています。");
    case badClass:
        return QStringLiteral("ファイルに予期しない種類のデータが含まれています。");
    case badSchema:
        return QStringLiteral("ファイルのデータの版が合いません。");
    case badIndex:
        return QStringLiteral("ファイルのデータの参照が正しくありません。");
    case readOnly:
        return QStringLiteral("読み込み用のアーカイブに書き込もうとしました。");
    case writeOnly:
        return QStringLiteral("書き込み用のアーカイブから読み込もうとしました。");
    // Listed without a default label, so a compiler can warn when a new cause has no sentence.
    case none:
    case genericException:
        break;
    }
    return QStringLiteral("ファイルの形式が正しくありません。");
}

CFileException::CFileException(Cause cause, QString fileName, QString detail)
    : CException(std::move(detail)), m_cause(cause), m_strFileName(std::move(fileName))
{
    // The number follows this class's own enum: endOfFile is 6 here but 3 in an archive error.
    m_what = QStringLiteral("file error %1 in %2: %3")
                 .arg(static_cast<int>(m_cause))
                 .arg(m_strFileName, m_detail)
                 .toStdString();
}

QString CFileException::GetErrorMessage() const
{
    switch (m_cause) {
    case fileNotFound:
        return QStringLiteral("ファイルが見つかりません。");
    case badPath:
        return QStringLiteral("ファイルのパスが正しくありません。");
    case accessDenied:
        return QStringLiteral("ファイルへのアクセスが拒否されました。");
    case diskFull:
        return QStringLiteral("ディスクに空きがありません。");
    case endOfFile:
        return QStringLiteral("ファイルの終わりを越えて読み込もうとしました。");
    case none:
    case genericException:
        break;
    }
    return QStringLiteral("ファイルの読み書きに失敗しました。");
}

CInvalidArgException::CInvalidArgException(QString detail) : CException(std::move(detail)) {}

QString CInvalidArgException::GetErrorMessage() const
{
    return QStringLiteral("不正な引数が指定されました。");
}
