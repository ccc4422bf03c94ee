#pragma once

#include <QByteArray>

#include <zlib.h>

// A zlib stream fed a piece at a time, so that a benchmark can build a small file whose data inflates
// to far more than it ever holds in memory.
class DeflateStream {
public:
    DeflateStream() { deflateInit(&m_stream, Z_BEST_COMPRESSION); }
    ~DeflateStream() { deflateEnd(&m_stream); }
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    // Compresses `bytes` onto what is already out; `last` ends the stream.
    void feed(const QByteArray& bytes, bool last = false)
    {
        char buffer[1 << 16];
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
        m_stream.avail_in = uInt(bytes.size());
        do {
            m_stream.next_out = reinterpret_cast<Bytef*>(buffer);
            m_stream.avail_out = sizeof buffer;
            deflate(&m_stream, last ? Z_FINISH : Z_NO_FLUSH);
            m_out.append(buffer, qsizetype(sizeof buffer - m_stream.avail_out));
        } while (m_stream.avail_out == 0);
    }

    const QByteArray& out() const { return m_out; }

private:
    z_stream m_stream{};
    QByteArray m_out;
};
