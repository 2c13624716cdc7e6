// How the picker rows list and draw their codes, and a look at the pane.

#include "tests/panes/PaneTestSupport.h"

#include "core/panes/CVrdPropPickers.h"
#include "figures/widgets/PickerImageStrip.h"

#include <QDir>
#include <QPainter>
#include <QSet>
#include <QToolBar>

namespace {

// The tests draw a picker row's value cell offscreen and compare the pixels with the picker image
// strip and with separately drawn text, so they see what a row paints as well as what it lists.
// User pen types go into the shared table behind CDrawCode::c_pCode before ShowPane, and the rows
// are then fetched by number and cast to their concrete class. The last test grabs the whole pane
// instead, and finds the cells in that picture by mapping grid coordinates to pane coordinates.
constexpr int kCellWidth = 220;
constexpr int kCellHeight = 20;

// The search result is not checked: for a code the table lacks, the name is that of a
// default-constructed pen type.
QString PenTypeName(UINT code)
{
    CDrawPenType penType;
    CDrawCode::c_pCode->SearchPnTypData(code, penType);
    return penType.PenTypeShowName();
}

// User line types 17 and 18 after the built-in ones and the reserved 16.
void AddUserPenTypes()
{
    CPitchArray pitches;
    pitches.Add(2.0);
    pitches.Add(1.0);
    for (UINT code : {17u, 18u}) {
        const QString name = QStringLiteral("利用者線種%1").arg(code);
        // AddPnTypData is given no code; the table assigns one and returns it. The check ties the
        // names to 17 and 18, which holds only if nothing was added to the table before.
        ASSERT_EQ(CDrawCode::c_pCode->AddPnTypData(CDrawPenType(name, name, 2, pitches)), code);
    }
}

QImage Blank()
{
    QImage image(kCellWidth, kCellHeight, QImage::Format_RGB32);
    // A QImage made from a size has undefined pixels, so the fill is what makes the background
    // white.
    image.fill(Qt::white);
    return image;
}

// The row's value cell drawn on white.
QImage DrawValue(PropertyGridProperty& row)
{
    QImage image = Blank();
    QPainter painter(&image);
    painter.setPen(Qt::black);
    row.OnDrawValue(painter, QRect(0, 0, kCellWidth, kCellHeight));
    return image;
}

// The columns of the image that hold something other than white.
QSet<int> InkedColumns(const QImage& image)
{
    QSet<int> columns;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, which is 0xFF in RGB32, so white is recognised by its
            // colour alone.
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) {
                columns.insert(x);
            }
        }
    }
    return columns;
}

}  // namespace

TEST_F(PaneTest, TheReservedPenTypeIsNeverListed)
{
    AddUserPenTypes();
    ShowPane();
    auto* penTypes = dynamic_cast<CPenTypProp*>(Row(3));
    ASSERT_NE(penTypes, nullptr);
    // An empty name would let the next check pass without proving anything, so code 16 must have a
    // real name first.
    ASSERT_FALSE(PenTypeName(16).isEmpty());
    EXPECT_FALSE(penTypes->Options().contains(PenTypeName(16)));
    EXPECT_TRUE(penTypes->Options().contains(PenTypeName(17)));
    // Names() supplies the position of a code's image, so it must match the offered options entry
    // for entry.
    EXPECT_EQ(penTypes->Data().Names(), penTypes->Options());
}

TEST_F(PaneTest, PenTypesAfterTheReservedOneTakeTheIndexBelowTheirCode)
{
    AddUserPenTypes();
    ShowPane();
    auto* row = dynamic_cast<CPenTypProp*>(Row(3));
    ASSERT_NE(row, nullptr);
    const QImage strip = PickerImageStrip::Strip(PickerImageStrip::kPenTypes);
    struct Case {
        UINT code;
        int index;
    };
    // Code 16 has no entry and leaves no gap: up to 15 the index is the code less 1 (15 gives 14),
    // after 16 it is the code less 2 (17 gives 15, 18 gives 16).
    for (const Case c : {Case{15, 14}, Case{17, 15}, Case{18, 16}}) {
        EXPECT_EQ(row->Data().IndexOf(c.code), c.index) << c.code;
        // QList::at needs an index in range, so a short list ends the test here.
        ASSERT_LT(c.index, row->Data().Names().size());
        EXPECT_EQ(row->Data().Names().at(c.index), PenTypeName(c.code)) << c.code;

        row->SetValue(PenTypeName(c.code));
        const QImage drawn = DrawValue(*row);
        // The sample: the strip's image of the index, 3 pixels high, where
        // white is transparent.
        const QImage sample = strip.copy(c.index * PickerImageStrip::kImageWidth, 0, PickerImageStrip::kImageWidth, 3);
        bool sampleMatches = true;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < PickerImageStrip::kImageWidth; ++x) {
                // The sample sits 3 pixels in and 7 down, on rows 7 to 9 of the 20. XOR leaves 0
                // where two colours agree, and the mask ignores alpha. Transparent white needs no
                // special case, as the cell beneath is white too.
                sampleMatches = sampleMatches && ((drawn.pixel(3 + x, 7 + y) ^ sample.pixel(x, y)) & 0xFFFFFFu) == 0;
            }
        }
        EXPECT_TRUE(sampleMatches) << c.code;
        // The name follows the sample, as text of its own.
        QImage name = Blank();
        {
            // The inner block ends the painter before the image is copied and compared.
            QPainter painter(&name);
            painter.setPen(Qt::black);
            // Pixel equality needs the same font, pen and alignment as the row uses.
            painter.setFont(Grid().ListFont());
            painter.drawText(QRect(56, 0, kCellWidth - 56, kCellHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, PenTypeName(c.code));
        }
        // The comparison starts 4 columns left of the text at 56, so it also proves that the
        // sample does not run into the gap before the name.
        EXPECT_EQ(drawn.copy(52, 0, kCellWidth - 52, kCellHeight), name.copy(52, 0, kCellWidth - 52, kCellHeight))
            << c.code;
    }
}

TEST_F(PaneTest, EmptyOrUnknownValuesDrawNothing)
{
    ShowPane();
    auto* colour = dynamic_cast<CPenColProp*>(Row(2));
    ASSERT_NE(colour, nullptr);
    // The untouched row must draw something first; otherwise the two empty results below would
    // prove nothing.
    EXPECT_FALSE(InkedColumns(DrawValue(*colour)).isEmpty());
    colour->SetValue(QString());
    EXPECT_TRUE(InkedColumns(DrawValue(*colour)).isEmpty());
    colour->SetValue(QStringLiteral("無い色"));
    EXPECT_TRUE(InkedColumns(DrawValue(*colour)).isEmpty());
}

TEST_F(PaneTest, ThePaneForASelectedLineShowsSwatchSampleAndNames)
{
    AddAndSelect(m_doc, CDSline(0, 0, 10, 0, 1, 2, 2, 1, 0));
    ShowPane();
    EXPECT_EQ(m_pane.ObjectCombo()->currentText(), QStringLiteral("アプリケーション"));
    EXPECT_EQ(m_pane.ToolBar()->actions().size(), 4);
    for (QAction* action : m_pane.ToolBar()->actions()) {
        EXPECT_FALSE(action->isEnabled());
    }
    const QImage image = m_pane.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is for looking at; the save result is not checked and no expectation depends on
    // it.
    image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("wendmoor-property-pane.png")));

    CDrawColor colour;
    ASSERT_TRUE(CDrawCode::c_pCode->SearchColorData(2, colour));
    // COLORREF keeps red in its low byte and QRgb keeps blue there, so the colour is repacked by
    // component.
    const QRgb swatch = qRgb(GetRValue(colour.GetColor()), GetGValue(colour.GetColor()), GetBValue(colour.GetColor()));
    // ValueRect is mapped from the tree's viewport to the pane, because the grabbed image starts
    // at the pane's corner.
    const QRect colourCell = Grid().ValueRect(Row(9)).translated(Grid().Tree()->viewport()->mapTo(&m_pane, QPoint()));
    int swatchPixels = 0;
    for (int y = colourCell.top(); y <= colourCell.bottom(); ++y) {
        for (int x = colourCell.left(); x < colourCell.left() + 48; ++x) {
            swatchPixels += (image.pixel(x, y) | 0xFF000000u) == (swatch | 0xFF000000u) ? 1 : 0;
        }
    }
    // More than 100 matching pixels is over two full rows of the 48 columns, too many for stray
    // matches, while a border or margin may still take its share.
    EXPECT_GT(swatchPixels, 100);
    // Each picker row draws ink in its image and in its name.
    for (DWORD id : {9u, 16u, 17u}) {
        const QRect cell = Grid().ValueRect(Row(id)).translated(Grid().Tree()->viewport()->mapTo(&m_pane, QPoint()));
        const QImage cellImage = image.copy(cell);
        const QSet<int> inked = InkedColumns(cellImage);
        // The copied cell starts at column 0, so these limits are relative to the cell. Columns 48
        // to 56 count for neither part.
        const bool inImage = std::any_of(inked.begin(), inked.end(), [](int x) { return x < 48; });
        const bool inName = std::any_of(inked.begin(), inked.end(), [](int x) { return x > 56; });
        EXPECT_TRUE(inImage && inName) << id;
    }
}
