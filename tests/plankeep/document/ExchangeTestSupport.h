/*
 * Turns a test's lambda into a converter that the exchange registry hands out while a guard object
 * is alive. The guard's constructor swaps in a maker and keeps the one it replaces, the maker
 * wraps the lambda in a new fake on each call, and the destructor registers the kept maker again.
 * Guards for the same format must therefore end in the reverse order of their creation, as locals
 * in nested scopes do.
 */
#pragma once
// Fake converters for the exchange bridges: a reader or writer made from a
// lambda, registered for one test and the registration before put back.

#include "core/document/ExchangeConverters.h"

#include <QIODevice>

#include <functional>
#include <memory>
#include <utility>

class FakeReader : public ContentConverter {
public:
    using Read = std::function<ReadOutcome(QIODevice&, DrawingContent&)>;
    explicit FakeReader(Read read) : m_read(std::move(read)) {}
    ReadOutcome ReadContent(QIODevice& stream, DrawingContent& content) override { return m_read(stream, content); }

private:
    Read m_read;
};

class FakeWriter : public ContentExporter {
public:
    using Write = std::function<WriteOutcome(const ExportDrawing&, QIODevice&)>;
    explicit FakeWriter(Write write) : m_write(std::move(write)) {}
    WriteOutcome WriteContent(const ExportDrawing& drawing, QIODevice& device) override
    {
        return m_write(drawing, device);
    }

private:
    Write m_write;
};

// Registers a fake reader for the format while it lives.
class RegisteredReader {
public:
    RegisteredReader(ExchangeFormat format, FakeReader::Read read) : m_format(format)
    {
        // The maker holds its own copy of the lambda and copies it again into each fake, so
        // results a test wants back must go through captures by reference.
        m_previous = ExchangeConverters::RegisterReader(
            format, [read]() -> std::unique_ptr<ContentConverter> { return std::make_unique<FakeReader>(read); });
    }
    ~RegisteredReader() { ExchangeConverters::RegisterReader(m_format, std::move(m_previous)); }
    // A copy would register the previous maker a second time at its own end.
    RegisteredReader(const RegisteredReader&) = delete;
    RegisteredReader& operator=(const RegisteredReader&) = delete;

private:
    ExchangeFormat m_format;
    ExchangeConverters::ReaderMaker m_previous;
};

class RegisteredWriter {
public:
    RegisteredWriter(ExchangeFormat format, FakeWriter::Write write) : m_format(format)
    {
        m_previous = ExchangeConverters::RegisterWriter(
            format, [write]() -> std::unique_ptr<ContentExporter> { return std::make_unique<FakeWriter>(write); });
    }
    ~RegisteredWriter() { ExchangeConverters::RegisterWriter(m_format, std::move(m_previous)); }
    RegisteredWriter(const RegisteredWriter&) = delete;
    RegisteredWriter& operator=(const RegisteredWriter&) = delete;

private:
    ExchangeFormat m_format;
    ExchangeConverters::WriterMaker m_previous;
};
