/*
 * Implements a view that lets tool tests run against a fixed mapping without a window. A client
 * context either paints on the kept screen image, whose changed pixels can be counted, or records
 * its calls and hands them to the view when destroyed. GetClientDC returns a context without the
 * mapping, so the caller must run OnPrepareDC on it before drawing.
 */
#include "tests/plankeep/view/TestToolView.h"

#include "core/view/CCadFunc.h"
#include "platform/CDC.h"
#include "platform/RecordingBackend.h"

namespace {

// A recording client context that hands its calls to the view when closed.
class RecordedClientDC : public CDC {
public:
    explicit RecordedClientDC(TestToolView* view) : m_view(view) {}
    // The recorder belongs to the base class, which is destroyed after this body, so its records
    // can still be read. The view must outlive the context.
    ~RecordedClientDC() override
    {
        if (GetRecorder()) {
            m_view->KeepRecords(GetRecorder()->GetRecords());
        }
    }

private:
    TestToolView* m_view;
};

DeviceFacts ClientFacts()
{
    DeviceFacts facts;
    facts.pixels = QSize(TestToolView::kClientWidth, TestToolView::kClientHeight);
    facts.dpiX = TestToolView::kPixelsPerInch;
    facts.dpiY = TestToolView::kPixelsPerInch;
    return facts;
}

}  // namespace

TestToolView::TestToolView(CVrdDoc* doc)
    : m_doc(doc), m_screen(kClientWidth, kClientHeight, QImage::Format_RGB32)
{
    const int dotsPerMeter = qRound(kPixelsPerInch / 0.0254);
    m_screen.setDotsPerMeterX(dotsPerMeter);
    m_screen.setDotsPerMeterY(dotsPerMeter);
    ClearScreen();
}

void TestToolView::OnPrepareDC(CDC* dc)
{
    // 100 logical units per drawing millimetre and 100 drawing millimetres
    // per paper millimetre: 100 x 25.4 x 100 logical units on an inch.
    const int logicalPerInch = kWindowScale * 254 * kDrawScale / 10;
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(logicalPerInch, logicalPerInch);
    // The negative height turns Y upwards, and the origin at 700 puts logical zero at the lower
    // left corner.
    dc->SetViewportExt(kPixelsPerInch, -kPixelsPerInch);
    dc->SetViewportOrg(0, kClientHeight);
    CCadFunc::c_nWndScale = kWindowScale;
}

std::unique_ptr<CDC> TestToolView::GetClientDC()
{
    if (m_recording) {
        auto dc = std::make_unique<RecordedClientDC>(this);
        dc->AttachRecorder(ClientFacts());
        return dc;
    }
    auto dc = std::make_unique<CDC>();
    dc->AttachImage(&m_screen);
    return dc;
}

int TestToolView::ChangedPixels() const
{
    int changed = 0;
    for (int y = 0; y < m_screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_screen.constScanLine(y));
        for (int x = 0; x < m_screen.width(); ++x) {
            // The top byte is masked off because it carries no colour in this image format.
            changed += (row[x] & 0xFFFFFF) != (kPlainColor & 0xFFFFFF) ? 1 : 0;
        }
    }
    return changed;
}

void TestToolView::KeepRecords(const std::vector<DcRecord>& records)
{
    m_records.insert(m_records.end(), records.begin(), records.end());
}

std::unique_ptr<CDC> TestToolView::PreparedRecorder()
{
    // This is a plain context, so its calls stay in its own recorder and do not reach Records.
    auto dc = std::make_unique<CDC>();
    dc->AttachRecorder(ClientFacts());
    OnPrepareDC(dc.get());
    return dc;
}
