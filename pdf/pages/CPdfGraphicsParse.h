#pragma once
// The content-stream interpreter of the PDF import: reads one page's content
// with its graphics and text state and adds lines, splines, outlines with
// their solid fills, texts and pictures to the converter's figure maps.
// Coordinates go from PDF points to page millimetres at once (k = 25.4/72);
// every figure but a picture is then enlarged by the page's scale.
//
// The content is split into tokens by the lexical rules of PDF (strings with
// their escapes and nesting, comments, names, arrays and dictionaries); each
// operator reads the operands gathered since the operator before it. Every
// count that the content steers (operands, bracket depth, path points, saved
// states, form nesting) stops at a limit of PdfLimits.

#include "figures/geometry/CDPoint.h"
#include "pdf/pages/PdfContentInterpreter.h"
#include "pdf/reader/PdfLimits.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class CPdfCMap;

class CPdfGraphicsParse : public PdfContentInterpreter {
public:
    using Matrix = std::array<double, 6>;   // a b c d e f, PDF order

    static constexpr double kPointToMm = 25.4 / 72.0;

    // --- Attribute codes of the drawing's code tables ---
    // colour is 0x00BBGGRR; codes 1..16.
    static UINT GetColorCode(uint32_t colour);
    // Lengths in millimetres (dash, gap, ...); codes 1..15.
    static UINT GetPenTypeCode(const std::vector<double>& lengths);
    // Millimetres; codes 1..9.
    static UINT GetPenWidthCode(double width);

    // --- Matrices ---
    // n becomes m × n.
    static void ConcatMatrix(const Matrix& m, Matrix& n);
    static CDPoint TransformPoint(const Matrix& m, const CDPoint& p);
    struct Decomposed {
        double sx = 0;
        double sy = 0;
        double angle = 0;   // degrees
    };
    // False for a matrix that is not a turn, scale and mirror of the axes.
    static bool DecomposeMatrix(const Matrix& m, Decomposed& result);

    void RunPage(CPagoraert& converter, const PdfPageInput& input, const QByteArray& content) override;
    // The form content one page may draw in all (PdfLimits::kMaxFormBytesPerPage
    // unless set). A caller reading untrusted pages in bulk may lower it, so
    // that a page's work stays in proportion to its bytes.
    void SetFormBytesLimit(qint64 bytes) { m_formBytesLimit = bytes; }

private:
    struct TextState {
        double charSpacing = 0;      // mm
        double horizontalScale = 100;   // percent
        double leading = 0;          // mm
        double fontSize = 1.0;       // mm
        QString fontName;            // with its "/"
    };
    struct GraphicsState {
        uint32_t colour = 0;
        double lineWidth = 1.0;      // mm
        Matrix ctm{1, 0, 0, 1, 0, 0};
        std::vector<double> dash;    // mm
        TextState text;
    };
    enum class TokenKind : uint8_t { number, badNumber, name, literal, hex, arrayOpen, arrayClose, other };
    struct Token {
        TokenKind kind = TokenKind::other;
        double number = 0;
        QByteArray bytes;   // a name with its "/", a literal string's bytes, a hex string's digits
    };
    // The current path of one content level, in page millimetres.
    struct Path {
        std::vector<CDPoint> points;
        std::vector<uint8_t> kinds;   // 6 move, 2 straight, 4 curve
        int mode = 0;                 // 0 none yet, 1 straight, 2 curve
        void Clear()
        {
            points.clear();
            kinds.clear();
        }
    };
    // One content level: the page or a form being drawn.
    struct Level {
        Path path;
        CDPoint textPosition;
        size_t saveBase = 0;   // saved states below this belong to the levels outside
    };

    void ParseContents(const char* data, qsizetype size, int formDepth);
    void RunOperator(const QByteArray& op, Level& level, int formDepth);
    bool LastNumbers(int count, double* values) const;

    // Graphics state
    void Save(Level& level);
    void Restore(const Level& level);
    void SetColour(const double* values, int count);
    void SetDash();
    void DrawXObject(const QByteArray& name, int formDepth);

    // Paths
    CDPoint ToPage(double x, double y) const;
    bool PathPointsLeft(const Path& path, int wanted) const;
    void BuildPath(char op, Path& path);
    void PaintPath(int code, Path& path);
    void PaintRun(int code, int runKind, const std::vector<CDPoint>& points);
    void AddSlines(const std::vector<CDPoint>& points);
    void AddSpline(const std::vector<CDPoint>& points);
    void AddLinePaint(std::vector<CDPoint> points);
    void AddSplinePaint(const std::vector<CDPoint>& points);
    void StoreOutline(const class CCompoundCurve& outline);
    UINT NextId();

    // Texts
    void SetTextState(const QByteArray& op);
    void SetTextPosition(const QByteArray& op, Level& level);
    void ShowText(const QByteArray& op, Level& level);
    QString DecodeString(const Token& token) const;
    void AddJChar(const QString& text, const CDPoint& point, double widthRatio, double angle, double height);

    // Pictures
    void AddPicture(const CVrdPicture& source);

    CPagoraert* m_converter = nullptr;
    PdfPageInput m_input;
    GraphicsState m_state;
    std::vector<GraphicsState> m_saved;
    size_t m_overflowSaves = 0;   // q past the save limit, matched by later Q
    Matrix m_textMatrix{0, 0, 0, 0, 0, 0};
    std::vector<Token> m_operands;
    int m_bracketDepth = 0;
    bool m_operandsOverflow = false;
    bool m_stop = false;          // an inline image without its end
    QSet<QString> m_activeForms;
    qint64 m_formBytes = 0;   // form content drawn on this page
    qint64 m_formBytesLimit = PdfLimits::kMaxFormBytesPerPage;
};
