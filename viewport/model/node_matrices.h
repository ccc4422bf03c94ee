#pragma once

// The node matrices of one draw (or one bounding box) of a distance level. A level may hang
// thousands of trilists on a chain of thousands of nodes: each node's matrix is composed once, from
// its parent's, and its own matrix at the time (animation keys included) is worked out once, however
// many trilists lie on it and however deep it hangs.

#include <vector>

#include "viewport/shape/shape_data.h"

namespace orbicam {

class NodeMatrices {
public:
    // The hierarchy (one parent per matrix at most, as the walk reads it) must outlive this object.
    NodeMatrices(const ShapeData& shape, const std::vector<qint32>& hierarchy, float animTime);

    // nodeMatrixAt of `node`, then of each ancestor while the parent index is above 0: node 0's
    // matrix belongs to node 0's own vertices only. A parent outside the matrices ends the walk up.
    // In a damaged hierarchy that loops, the walk goes round the loop until it has taken as many
    // steps up as the hierarchy has entries. A node outside the matrices gives the identity.
    ShapeMatrix composed(int node);

private:
    struct Entry {
        ShapeMatrix composed;
        bool done = false; // false: on the walk up now under way
    };

    // The node the walk goes up to from `node`, or -1 where it ends.
    int parentOf(int node) const;
    Entry& entry(int node);
    Entry* known(int node);
    // Every node whose walk up runs into a loop, composed at once.
    void composeLoops();

    const ShapeData& shape_;
    const std::vector<qint32>& hierarchy_;
    float animTime_;
    std::vector<qint32> slot_; // per node: its entry, or -1
    std::vector<Entry> entries_;
    std::vector<int> path_;
};

} // namespace orbicam
