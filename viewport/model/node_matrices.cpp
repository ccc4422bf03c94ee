#include "viewport/model/node_matrices.h"

#include <utility>

#include "viewport/model/model_animation.h"

namespace orbicam {

NodeMatrices::NodeMatrices(const ShapeData& shape, const std::vector<qint32>& hierarchy, float animTime)
    : shape_(shape), hierarchy_(hierarchy), animTime_(animTime), slot_(size_t(shape.numMatrices()), -1)
{
}

int NodeMatrices::parentOf(int node) const
{
    // A parent of 0 or below is a root; one outside the matrices ends the walk as well.
    const qint32 parent = size_t(node) < hierarchy_.size() ? hierarchy_[size_t(node)] : -1;
    return parent > 0 && parent < shape_.numMatrices() ? parent : -1;
}

NodeMatrices::Entry& NodeMatrices::entry(int node)
{
    qint32& slot = slot_[size_t(node)];
    if (slot < 0) {
        slot = qint32(entries_.size());
        entries_.emplace_back();
    }
    return entries_[size_t(slot)];
}

NodeMatrices::Entry* NodeMatrices::known(int node)
{
    const qint32 slot = slot_[size_t(node)];
    return slot < 0 ? nullptr : &entries_[size_t(slot)];
}

ShapeMatrix NodeMatrices::composed(int node)
{
    if (node < 0 || node >= shape_.numMatrices())
        return ShapeMatrix();
    if (const Entry* done = known(node); done && done->done)
        return done->composed;
    // Up to a root, or to a node composed before; a node met again on the way is a loop.
    path_.clear();
    for (int at = node;;) {
        path_.push_back(at);
        entry(at);
        const int parent = parentOf(at);
        if (parent < 0)
            break;
        const Entry* met = known(parent);
        if (met && met->done)
            break;
        if (met) {
            composeLoops();
            return known(node)->composed;
        }
        at = parent;
    }
    // Composed from the top down; a node whose walk runs into a loop never gets here, as every such
    // node is composed with the first loop met.
    for (auto at = path_.rbegin(); at != path_.rend(); ++at) {
        ShapeMatrix matrix = nodeMatrixAt(shape_, *at, animTime_);
        const int parent = parentOf(*at);
        if (parent >= 0)
            matrix = multiply(matrix, known(parent)->composed);
        Entry& made = entry(*at);
        made.composed = matrix;
        made.done = true;
    }
    return known(node)->composed;
}

void NodeMatrices::composeLoops()
{
    // Which nodes' walks run into a loop: each node is followed up until its fate is known.
    enum : quint8 { Unknown, OnPath, Ends, Loops };
    const int nodes = shape_.numMatrices();
    std::vector<quint8> fate(size_t(nodes), Unknown);
    std::vector<int> path;
    for (int start = 0; start < nodes; ++start) {
        path.clear();
        int at = start;
        while (at >= 0 && fate[size_t(at)] == Unknown) {
            fate[size_t(at)] = OnPath;
            path.push_back(at);
            at = parentOf(at);
        }
        const quint8 found = at >= 0 && fate[size_t(at)] != Ends ? Loops : Ends;
        for (const int node : path)
            fate[size_t(node)] = found;
    }
    std::vector<int> looping;
    std::vector<qint32> index(size_t(nodes), -1);
    for (int node = 0; node < nodes; ++node)
        if (fate[size_t(node)] == Loops) {
            index[size_t(node)] = qint32(looping.size());
            looping.push_back(node);
        }

    // A looping node's walk takes exactly as many steps up as the hierarchy has entries, every step
    // to another looping node. The steps are taken in runs of 1, 2, 4 … (the runs of each length
    // composed for every node at once), so a loop costs its nodes times the log of that count.
    const size_t count = looping.size();
    std::vector<ShapeMatrix> own(count), result(count), run(count), longer(count);
    std::vector<qint32> at(count), runEnd(count), longerEnd(count);
    for (size_t i = 0; i < count; ++i)
        own[i] = nodeMatrixAt(shape_, looping[i], animTime_);
    for (size_t i = 0; i < count; ++i) {
        result[i] = own[i];
        at[i] = qint32(i);
        runEnd[i] = index[size_t(parentOf(looping[i]))];
        run[i] = own[size_t(runEnd[i])];
    }
    const size_t steps = hierarchy_.size();
    for (size_t length = 1; length <= steps; length *= 2) {
        if (steps & length)
            for (size_t i = 0; i < count; ++i) {
                result[i] = multiply(result[i], run[size_t(at[i])]);
                at[i] = runEnd[size_t(at[i])];
            }
        if (length > steps / 2)
            break;
        for (size_t i = 0; i < count; ++i) {
            longer[i] = multiply(run[i], run[size_t(runEnd[i])]);
            longerEnd[i] = runEnd[size_t(runEnd[i])];
        }
        std::swap(run, longer);
        std::swap(runEnd, longerEnd);
    }
    for (size_t i = 0; i < count; ++i) {
        Entry& made = entry(looping[i]);
        made.composed = result[i];
        made.done = true;
    }
}

} // namespace orbicam
