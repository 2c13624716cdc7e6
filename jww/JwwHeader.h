#pragma once
// The settings at the head of a JWW file, held exactly as read (with the
// two adjusted fields below) or as the defaults fill them before a write.
//
// Numbered settings keep the numbers of the file layout: setting words 1 to
// 15, setting decimals 1 to 40, option words 1 to 11, text settings T1 to
// T14 (index 0 of each array is unused). Pens are numbered 0 to 356: 0 to 9
// the JWW pens, 100 to 356 the SXF colours 0 to 256. Line-type entries 2 to
// 9 are the JWW types, 11 to 15 the random lines, 16 to 19 the
// double-length types and 30 to 62 the SXF types 0 to 32.
//
// Adjusted fields: setting decimal 13 is held at half its file value; the
// three hundredths values are held as the file's unsigned word / 100.

#include <QString>

#include <array>
#include <cstdint>

class CArchive;

struct JwwLayerGroup {
    std::int32_t state = 0;
    std::int32_t currentLayer = 0;
    double scale = 0.0;
    std::int32_t protect = 0;
    std::array<std::int32_t, 16> layerState{};
    std::array<std::int32_t, 16> layerProtect{};
};

struct JwwPen {
    std::int32_t screenColor = 0;   // Windows RGB, red in the low byte
    std::int32_t screenWidth = 0;
    std::int32_t printerColor = 0;
    std::int32_t printerWidth = 0;
    double printerPointRadius = 0.0;
};

struct JwwLineType {
    std::int32_t mask = 0;
    std::array<std::int32_t, 6> words{};   // setting words 1 to 5
};

struct JwwSxfLineType {
    QString name;
    std::int32_t segmentCount = 0;
    std::array<double, 11> segments{};     // segment lengths 1 to 10
};

struct JwwTextKind {
    double width = 0.0;
    double height = 0.0;
    double spacing = 0.0;
    std::int32_t penColor = 0;
};

struct JwwSettingEntry {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    std::int32_t d = 0;
};

struct JwwHeader {
    static constexpr int kGroups = 16;
    static constexpr int kLayersPerGroup = 16;
    static constexpr int kPens = 357;
    static constexpr int kSxfColorBase = 100;
    static constexpr int kSxfColors = 257;
    static constexpr int kLineTypes = 64;
    static constexpr int kSxfLineTypeBase = 30;
    static constexpr int kSxfLineTypes = 33;
    static constexpr int kTextKinds = 10;
    // The version every written file carries.
    static constexpr std::int32_t kWrittenVersion = 700;
    // The header mode word once the write defaults are applied.
    static constexpr std::int32_t kDefaultMode = 300;

    // Loads rows 3 to 42 of a file of version V (rows 1 and 2 are read by
    // the converter). Layout and version thresholds: JwwHeader.cpp.
    void Load(CArchive& ar, std::int32_t version);
    // Stores rows 3 to 42 in the layout of version 700.
    void Store(CArchive& ar) const;

    QString memo;
    std::int32_t sheetSize = 0;
    std::int32_t currentGroup = 0;
    std::array<JwwLayerGroup, kGroups> groups{};
    std::array<std::int32_t, 16> words{};
    std::array<double, 41> decimals{};
    std::array<QString, kGroups * kLayersPerGroup> layerNames;
    std::array<QString, kGroups> groupNames;
    std::array<JwwSettingEntry, 9> entries{};   // 1 to 8 (1 to 4 below version 300)
    std::array<double, 3> hundredths{};
    std::array<std::int32_t, 12> optionWords{};
    std::array<JwwPen, kPens> pens{};
    std::array<QString, kPens> sxfColorNames;   // by SXF colour number
    std::array<JwwLineType, kLineTypes> lineTypes{};
    std::array<JwwSxfLineType, kLineTypes> sxfLineTypes;   // by SXF line type number
    std::array<JwwTextKind, kTextKinds + 1> textKinds{};   // 1 to 10
    std::array<double, 15> textDecimals{};   // T1-T3, T6, T7, T9-T14
    std::array<std::int32_t, 15> textWords{};   // T4, T5, T8
    std::int32_t modeWord = 0;
};
