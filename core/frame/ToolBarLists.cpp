// The button lists of the drawing tool bars, registered while the library
// loads. 0 is a separator. The drawing bar's and the edit bar's
// placeholders (42115 to 42126, 42129 to 42131) give way to palettes.

#include "platform/ToolBarResources.h"

namespace {

const ToolBarResources::Registration viewBar(2068, {42025, 42026, 42027, 42028, 0, 42104, 42111});

const ToolBarResources::Registration editBar(2031, {42029, 42030, 0, 42101, 42102, 0, 57635, 57634, 57637, 0, 42031,
                                                    42032, 57642, 0, 42129, 42130, 42131});

const ToolBarResources::Registration drawBar(2017, {42115, 42116, 42117, 0, 42118, 42119, 42120, 0, 42121, 42122,
                                                    42123, 0, 42124, 42126, 0, 42067});

const ToolBarResources::Registration dataEditBar(2033, {42085, 42086, 42087, 0, 42088, 42089, 42090, 0, 42091, 42092,
                                                        0, 42093, 42094, 0, 42095, 42096, 42097, 0, 42098, 0, 42197,
                                                        42195});

const ToolBarResources::Registration textBar(2083, {42128, 42180, 42181});

const ToolBarResources::Registration snapBar(2097, {42220, 42221, 42222, 42223, 42224, 42225, 42226, 42227, 42228});

}  // namespace
