#include "tests/plankeep/document/StartupTablesTest.h"

#include "platform/CDC.h"
#include "platform/CRgn.h"
#include "platform/GlyphMaskCache.h"

#include <QImage>

#include <mutex>
#include <random>
#include <string>

// A paint walks the stores of the curves in runs on several threads, each
// run drawn through a context of its own and handed to the view's context
// in order. Cut into many runs, a drawing gives exactly the pixels of the
// walk on one thread: every kind of curve, dashed and wide pens, arrows,
// elements recoloured for the paper, selected and hidden ones, and texts
// whose background clip changes how everything after them draws. The texts
// of such a walk are laid out on the painting thread while another draws
// the curves, and their glyphs drawn after them: the same pixels, whether
// every text is kept that way or one of them makes the texts be drawn again
// after the curves.

namespace {

constexpr int kImageWidth = 400;
constexpr int kImageHeight = 300;
// Open arrows and dots at the ends of some lines.
constexpr UINT kOpenArrow = 9;
constexpr UINT kDotArrow = 3;

CDPointArray Points(std::initializer_list<CDPoint> points)
{
    CDPointArray array;
    for (const CDPoint& point : points) {
        array.Add(point);
    }
    return array;
}

// Elements crowded over 0..2000 x 0..1500 mm: colours that overlap, so that
// the order of painting shows in the pixels; pen types 1 (solid) to 4 and
// width 1, and 2 (wide at this scale) for some.
void AddCrowd(CVrdDoc& doc, int count, std::mt19937& random)
{
    std::uniform_real_distribution<double> x(0.0, 2000.0);
    std::uniform_real_distribution<double> y(0.0, 1500.0);
    std::uniform_real_distribution<double> size(1.0, 300.0);
    for (int i = 0; i < count; ++i) {
        const CDPoint at(x(random), y(random));
        const UINT color = 1 + random() % 8;
        const UINT layer = 1 + random() % 3;
        const UINT type = 1 + random() % 4;
        const UINT width = random() % 8 == 0 ? 2 : 1;
        const double r = size(random) / 4.0;
        UINT id = 0;
        switch (i % 7) {
        case 0: id = doc.AddDrawData(CDCircle(at, r, layer, color, type, width, 0)); break;
        case 1: id = doc.AddDrawData(CDArc(at, r, 0, 10.0, 200.0, layer, color, type, width, 0)); break;
        case 2:
            id = doc.AddDrawData(CDCline(Points({at, at + CDSize(r, r / 2), at + CDSize(2 * r, -r)}), layer, color,
                                         type, width, 0));
            break;
        case 3: id = doc.AddDrawData(CDEllipse(at, r, r / 3, 30.0, layer, color, type, width, 0)); break;
        default:
            id = doc.AddDrawData(
                CDSline(at.X(), at.Y(), at.X() + size(random), at.Y() - size(random) / 2.0, layer, color, type, width, 0));
            if (i % 37 == 4) {
                doc.AddArrowCodeOfDrawData(id, i % 2 ? kOpenArrow : kDotArrow, CVrdDoc::kEndArrow);
            }
            break;
        }
        if (id != 0 && i % 41 == 0) {
            EXPECT_TRUE(doc.SetSelectDataID(id));
        }
    }
}

// The drawing's part left..left+width x bottom..bottom+0.75 width (mm) at
// a scale of 1/100, every element walked (no view rectangle), clipped to
// the middle of the image when asked.
QImage Paint(CVrdDoc& doc, int left, int bottom, int width, bool clipped = false)
{
    QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    dc.SetLineBatching(LineBatching::threaded);
    dc.SetMapMode(MM_ANISOTROPIC);
    const int unitsPerMm = CVrdDoc::kWindowScale;
    dc.SetWindowOrg(left * unitsPerMm, (bottom + width * 3 / 4) * unitsPerMm);
    dc.SetWindowExt(width * unitsPerMm, -(width * 3 / 4) * unitsPerMm);
    dc.SetViewportExt(kImageWidth, kImageHeight);
    if (clipped) {
        CRgn middle;
        middle.CreateRectRgn(kImageWidth / 5, kImageHeight / 4, kImageWidth * 3 / 4, kImageHeight * 4 / 5);
        dc.SelectClipRgn(&middle);
    }
    const CRect none(0, 0, 0, 0);
    doc.SetViewRect(&none, CVrdDoc::kWindowScale);
    doc.RedrawDocData(&dc, 0);
    dc.Flush();
    dc.DeleteDC();
    return image;
}

}  // namespace

class PaintRunsTest : public StartupTablesTest {
protected:
    PaintRunsTest()
    {
        CUIntArray charsets;
        charsets.Add(128);
        CDrawCode::c_pCode->InitializeFontsTable();
        CDrawCode::c_pCode->AddFontsData(CDrawFont(QStringLiteral("ＭＳ ゴシック"), charsets, 128));
        EXPECT_TRUE(m_doc.OnNewDocument());
        CDrawLayer layer;
        EXPECT_TRUE(m_doc.SearchLayerData(2, layer));
        layer.SetDrawLayer(layer.LayerName(), TRUE, FALSE, 50.0);
        m_doc.ChangeLayerData(2, layer);
        EXPECT_TRUE(m_doc.SearchLayerData(3, layer));
        layer.SetDrawLayer(layer.LayerName(), FALSE, FALSE, 100.0);
        m_doc.ChangeLayerData(3, layer);
    }
    ~PaintRunsTest() override { CVrdDoc::SetPaintRunLength(0); }

    // Beside: whether the texts of the paints in runs are expected to be
    // kept as laid out beside the curves.
    void ExpectRunsPaintAsOneThread(const std::string& view, int left, int bottom, int width, bool beside = false,
                                    bool clipped = false)
    {
        SCOPED_TRACE(view);
        CVrdDoc::SetPaintRunLength(1u << 30);
        const QImage alone = Paint(m_doc, left, bottom, width, clipped);
        EXPECT_FALSE(m_doc.TextsLastPaintedBeside());
        for (std::size_t length : {7u, 64u}) {
            CVrdDoc::SetPaintRunLength(length);
            EXPECT_TRUE(Paint(m_doc, left, bottom, width, clipped) == alone) << "runs of " << length;
            EXPECT_EQ(m_doc.TextsLastPaintedBeside(), beside) << "runs of " << length;
        }
        QImage blank(kImageWidth, kImageHeight, QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_FALSE(alone == blank);
    }
    CVrdDoc m_doc;
};

TEST_F(PaintRunsTest, DrawingCutIntoRunsHasThePixelsOfTheWalkOnOneThread)
{
    std::mt19937 random(11);
    AddCrowd(m_doc, 700, random);
    // Texts after the curves, some clipping their background out of what
    // is drawn after them.
    for (int i = 0; i < 40; ++i) {
        CJChar text(QStringLiteral("No.%1").arg(i), CDPoint(50.0 * i, 40.0 * i), 1.5, 1.5, 0.0, 1.0, 15.0 * i, 0.0,
                    1, 0, FALSE, FALSE, FALSE, 1, 1 + i % 8, 1, 0, 128, FALSE);
        text.ChangeBkClip(i % 4 == 0);
        m_doc.AddDrawData(text);
    }
    ExpectRunsPaintAsOneThread("whole", 0, 0, 2000);
}

// Texts over the curves in every colour, turned, of several sizes (the
// largest beyond the glyphs the masks draw), some underlined (drawn by Qt)
// and some selected (drawn again at the end); `clipAt` makes that text
// clip its background out of what is drawn after it.
namespace {

void AddTexts(CVrdDoc& doc, int count, int clipAt)
{
    static const QString texts[] = {QStringLiteral("道路境界線"), QStringLiteral("No.12+35.0"),
                                    QStringLiteral("既設側溝 U-300"), QStringLiteral("GL=12.350")};
    static const double heights[] = {1.5, 4.0, 12.0, 60.0};
    for (int i = 0; i < count; ++i) {
        const double height = heights[i % 7 == 3 ? 3 : i % 3];
        CJChar text(texts[i % 4], CDPoint(37.0 * (i % 50), 29.0 * (i % 51)), height, height, 0.0, 1.0, 11.0 * i,
                    0.0, 1, 0, FALSE, FALSE, i % 23 == 5, 1 + i % 3, 1 + i % 8, 1, 0, 128, i == clipAt);
        const UINT id = doc.AddDrawData(text);
        if (i % 31 == 7) {
            EXPECT_TRUE(doc.SetSelectDataID(id));
        }
    }
}

}  // namespace

TEST_F(PaintRunsTest, TextsLaidOutBesideTheCurvesHaveThePixelsOfTheWalkOnOneThread)
{
    std::mt19937 random(12);
    AddCrowd(m_doc, 700, random);
    AddTexts(m_doc, 300, -1);
    ExpectRunsPaintAsOneThread("whole", 0, 0, 2000, true);
    ExpectRunsPaintAsOneThread("part", 300, 200, 700, true);
    ExpectRunsPaintAsOneThread("clipped", 0, 0, 2000, true, true);
}

TEST_F(PaintRunsTest, TextsThatCannotBeKeptBesideTheCurvesAreDrawnAfterThem)
{
    std::mt19937 random(13);
    AddCrowd(m_doc, 700, random);
    // A text that clips its background: the texts are not laid out beside.
    AddTexts(m_doc, 300, 250);
    ExpectRunsPaintAsOneThread("a text clipping its background", 0, 0, 2000, false);
    // Masks that do not fit in the cache: the glyphs of the texts laid out
    // beside cannot all be kept, and the texts are drawn again.
    CVrdDoc texts;
    ASSERT_TRUE(texts.OnNewDocument());
    AddCrowd(texts, 700, random);
    AddTexts(texts, 300, -1);
    GlyphMaskCache& cache = GlyphMaskCache::Shared();
    std::size_t capacity = 0;
    {
        const std::lock_guard lock(cache.Lock());
        capacity = cache.Capacity();
        cache.SetCapacity(4096);
    }
    CVrdDoc::SetPaintRunLength(1u << 30);
    const QImage alone = Paint(texts, 0, 0, 2000);
    CVrdDoc::SetPaintRunLength(7);
    EXPECT_TRUE(Paint(texts, 0, 0, 2000) == alone);
    EXPECT_FALSE(texts.TextsLastPaintedBeside());
    {
        const std::lock_guard lock(cache.Lock());
        cache.SetCapacity(capacity);
    }
    EXPECT_TRUE(Paint(texts, 0, 0, 2000) == alone);
    EXPECT_TRUE(texts.TextsLastPaintedBeside());
}
