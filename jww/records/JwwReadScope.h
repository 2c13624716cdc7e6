#pragma once
// What a record being loaded needs to know beyond its own bytes: the file's
// version V (old files lay records out differently, and the archive's
// per-object schema answers only once and never for a dimension's untagged
// parts) and the store that owns every record the load creates.
//
// A converter opens one scope around a read; records find it through
// Current(). Scopes nest and restore the outer one when they end. Without a
// scope a record loads the current layout (version 700) and a block
// definition cannot take members, since nothing would own them.

#include "platform/WinTypes.h"

class JwwRecordStore;

class JwwReadScope {
public:
    // Records of the current layout; later versions read as this one.
    static constexpr int kCurrentVersion = 700;
    // Block definitions nested inside definitions beyond this depth are
    // refused, so that a hostile file cannot exhaust the stack.
    static constexpr int kMaxDefinitionDepth = 16;

    JwwReadScope(int version, JwwRecordStore* store);
    ~JwwReadScope();
    JwwReadScope(const JwwReadScope&) = delete;
    JwwReadScope& operator=(const JwwReadScope&) = delete;

    // The version records follow: the file's, clamped to kCurrentVersion.
    static int Version();
    // The owner of created records, or null outside a scope.
    static JwwRecordStore* Store();

    // Counts a block definition being loaded inside another; throws the
    // archive error past kMaxDefinitionDepth.
    class DefinitionLevel {
    public:
        DefinitionLevel();
        ~DefinitionLevel();
        DefinitionLevel(const DefinitionLevel&) = delete;
        DefinitionLevel& operator=(const DefinitionLevel&) = delete;
    };

private:
    int m_version;
    JwwRecordStore* m_store;
    int m_definitionDepth = 0;
    JwwReadScope* m_outer;
};
