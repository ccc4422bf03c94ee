#pragma once

// What a device with the recording backend was asked to do, one line per backend call, e.g.
// "SetRenderState 137 1", "SetTexture 0 tex#3", "DrawIndexed 4 0 24 0 10", "Clear 3 ff0000ff 1 0",
// "Present". Lets device logic (state blocks, validation, resource lifetimes) be tested without GL.

#include <QString>
#include <QStringList>

namespace d3d {

class RecordingLog {
public:
    void add(const QString& line)
    {
        ++count_;
        if (keep_)
            lines_.append(line);
    }
    const QStringList& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Lines containing text.
    QStringList matching(const QString& text) const { return lines_.filter(text); }
    // Only count calls (benchmarks measuring the device layer without GL).
    void setKeepLines(bool keep) { keep_ = keep; }
    bool keepLines() const { return keep_; }
    void tally() { ++count_; }
    long long count() const { return count_; }
    // Live resources held by the backend (textures and buffers), for lifetime tests.
    int liveResources = 0;

private:
    QStringList lines_;
    bool keep_ = true;
    long long count_ = 0;
};

} // namespace d3d
