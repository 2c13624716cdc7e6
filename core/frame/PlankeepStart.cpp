/*
 * Prepares the process for drawing windows in two separate steps. The first appends a filled
 * template to the caller's list and initialises the code tables; the second uses a hidden font
 * picker to find faces and puts their data in the global font table. Both demand a widget
 * application before doing anything else. The font step works on CDrawCode::c_pCode and does
 * nothing while that is null.
 */
#include "core/frame/PlankeepStart.h"

#include "core/document/CVrdDoc.h"
#include "core/document/StartupTables.h"
#include "core/frame/CVrdFrame.h"
#include "core/frame/FrameStrings.h"
#include "figures/codes/CDrawCode.h"
#include "platform/CException.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"

#include <QApplication>

namespace {

constexpr int kHorizontal = FontFaceCollector::kHorizontal;
constexpr int kVertical = FontFaceCollector::kVertical;

void RequireApplication()
{
    // The cast fails for a missing application and also for one that is only a QCoreApplication or
    // QGuiApplication, neither of which can carry widgets.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw CInvalidArgException(QStringLiteral("アプリケーションがありません。"));
    }
}

void AddSelectedFace(const CFontComboBox& faces)
{
    // GetFontData fills both variables, but only the font goes into the table.
    QString face;
    CDrawFont font;
    if (faces.GetFontData(face, font)) {
        CDrawCode::c_pCode->AddFontsData(font);
    }
}

// Lists the faces of the mode for the face and adds it when listed.
void AddListedFace(CFontComboBox& faces, const QString& face, int mode)
{
    if (faces.InitFontCombo(face, mode)) {
        AddSelectedFace(faces);
    }
}

// Adds the first listed face whose name begins with the prefix.
void AddFaceByPrefix(CFontComboBox& faces, const QString& prefix)
{
    // The match is on the whole prefix: "ＭＳ 明朝" does not find "ＭＳ Ｐ明朝". With no match findText
    // gives -1 and nothing is added.
    const int position = faces.findText(prefix, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
    if (position >= 0) {
        faces.setCurrentIndex(position);
        AddSelectedFace(faces);
    }
}

}  // namespace

void InitPlankeepDLL(std::vector<DrawingTemplate>* applicationTemplates)
{
    RequireApplication();
    // Checked before anything is built, so a refused call leaves the code tables untouched.
    if (applicationTemplates == nullptr) {
        throw CInvalidArgException(QStringLiteral("文書テンプレートの一覧がありません。"));
    }
    DrawingTemplate drawing;
    drawing.resourceId = FrameStrings::kDocTemplate;
    drawing.containerResourceId = FrameStrings::kContainerResource;
    drawing.documentString = StringTable::Text(FrameStrings::kDocTemplate);
    drawing.documentClass = RUNTIME_CLASS(CVrdDoc);
    // The lambda captures nothing, so the template can outlive this call. Each call of it makes a
    // new frame.
    drawing.makeFrame = [](CVrdDoc* document, ViewPropertyPane* propertyPane, LayerGroupPane* groupPane,
                           QWidget* parent) { return new CVrdFrame(document, propertyPane, groupPane, parent); };
    // There is no test for an earlier entry: a second call appends a second drawing template.
    applicationTemplates->push_back(std::move(drawing));

    StartupTables::InitializeCodeTables();
}

void InitFontCodeTable(const CFontComboBox::FontSource& source)
{
    RequireApplication();
    if (CDrawCode::c_pCode == nullptr) {
        return;
    }
    // Never shown: it only lists the faces of a mode.
    CFontComboBox faces;
    faces.setEnabled(false);
    faces.SetFontSource(source);
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    AddListedFace(faces, gothic, kHorizontal);
    // Searches the list that the call above has just filled, so the order of the two matters.
    AddFaceByPrefix(faces, mincho);
    AddListedFace(faces, QLatin1Char('@') + gothic, kVertical);
    AddFaceByPrefix(faces, mincho);

    const QString section = QStringLiteral("String Style");
    const int direct = Profile::GetProfileInt(section, QStringLiteral("Direct"), 1);
    const QString face = Profile::GetProfileString(section, QStringLiteral("FontFaceName"), gothic);
    // Any other value of "Direct" adds no face. With 2 and "ＭＳ 明朝" the face looked up is "@ＭＳ 明朝".
    if (direct == kHorizontal) {
        AddListedFace(faces, face, kHorizontal);
    } else if (direct == kVertical) {
        AddListedFace(faces, QLatin1Char('@') + face, kVertical);
    }
}
