#pragma once
// What every document test needs: the process-wide code tables put back
// afterwards, an empty in-memory profile and a recorder for message boxes.

#include "core/document/CVrdDoc.h"
#include "figures/codes/CodeTablesGuard.h"
#include "platform/MessageRecorder.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

class DocumentTest : public ::testing::Test {
protected:
    CodeTablesGuard m_tables;
    Profile::MemoryProfile m_profile;
    MessageRecorder m_messages;
};

inline CDSline MakeLine(double x1, double y1, double x2, double y2, UINT layer = 1)
{
    return CDSline(x1, y1, x2, y2, layer, 1, 1, 1, 0);
}
