/*
 * Computes where a row's children go and how large they are, writing only the result fields of
 * each item. The first pass along the row adds up what the children ask for, and the second turns
 * the shortage or surplus into sizes and positions, so both must read the same sizes and scales.
 * Heights need no totals: each child is fitted to the row on its own.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

namespace engine {

namespace {

struct Sizes {
    float min, preferred, flexible;
};

// What one child asks for along an axis, as the group's settings read it.
Sizes ChildSizes(const HorizontalLayoutGroup::Item& item, int axis, bool control, bool forceExpand) {
    Sizes s;
    if (!control) {
        // A child whose size is not controlled neither shrinks nor grows by itself, but forced
        // expansion below can still give it a wider cell.
        s.min = s.preferred = axis == 0 ? item.ownWidth : item.ownHeight;
        s.flexible = 0;
    } else if (axis == 0) {
        s = {item.minWidth, std::max(item.minWidth, item.preferredWidth), item.flexibleWidth};
    } else {
        s = {item.minHeight, std::max(item.minHeight, item.preferredHeight), item.flexibleHeight};
    }
    if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

}  // namespace

void HorizontalLayoutGroup::Arrange(const Rect& rect, std::vector<Item>& items) const {
    // The alignment value is read as a 3 x 3 grid, row by row: 5 gives alignX 1 (right) and alignY
    // 0.5 (middle).
    const float alignX = static_cast<int>(childAlignment) % 3 * 0.5f;
    const float alignY = static_cast<int>(childAlignment) / 3 * 0.5f;
    const auto scaleOf = [](const Item& it, int axis, bool use) { return use ? (axis == 0 ? it.scale.x : it.scale.y) : 1.0f; };

    // Along the row.
    float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
    for (const Item& it : items) {
        Sizes s = ChildSizes(it, 0, childControlWidth, childForceExpandWidth);
        const float k = scaleOf(it, 0, childScaleWidth);
        totalMin += s.min * k + spacing;
        totalPreferred += s.preferred * k + spacing;
        totalFlexible += s.flexible * k;
    }
    // Spacing was added after every child, but n children have only n - 1 gaps.
    if (!items.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    totalMin += padding.Horizontal();
    totalPreferred += padding.Horizontal();

    const float width = rect.width;
    float pos = padding.left;
    float perFlexible = 0;
    const float surplus = width - totalPreferred;
    if (surplus > 0) {
        // Alignment moves the whole row only when no child is flexible; otherwise the flexible
        // shares use up the surplus. Two 100-wide children, spacing 10, width 310 and flexible 1
        // each: surplus 100, so each cell becomes 150.
        if (totalFlexible == 0) pos = padding.left + (width - totalPreferred) * alignX;
        else perFlexible = surplus / totalFlexible;
    }
    float minToPreferred = 0;
    // Equal totals would divide by zero. With minimum 200, preferred 400 and width 300 the result
    // is 0.5, so each child sits halfway between its two sizes.
    if (totalMin != totalPreferred) minToPreferred = std::clamp((width - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

    const size_t n = items.size();
    for (size_t step = 0; step < n; ++step) {
        // Reversal changes only the order of placement; the items keep their indices for the
        // caller.
        Item& it = items[reverseArrangement ? n - 1 - step : step];
        Sizes s = ChildSizes(it, 0, childControlWidth, childForceExpandWidth);
        const float k = scaleOf(it, 0, childScaleWidth);
        float size = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
        float at = pos;
        if (childControlWidth) {
            it.size.x = size;
        } else {
            it.size.x = it.ownWidth;
            // An uncontrolled child keeps its width and is aligned inside its cell: 100 in a cell
            // of 150, centred, starts 25 in.
            at += (size - it.ownWidth) * alignX;
        }
        // Scaling happens about the pivot, so the distance from the left edge to the pivot is
        // scaled too.
        it.pivotPosition.x = rect.x + at + it.size.x * it.pivot.x * k;
        pos += size * k + spacing;
    }

    // Across the row.
    const float height = rect.height;
    const float inner = height - padding.Vertical();
    for (Item& it : items) {
        Sizes s = ChildSizes(it, 1, childControlHeight, childForceExpandHeight);
        const float k = scaleOf(it, 1, childScaleHeight);
        // A flexible child may fill the padded height, others stop at their preferred height; the
        // minimum wins even when it overflows the row.
        const float upper = s.flexible > 0 ? height : s.preferred;
        const float required = inner < s.min ? s.min : (inner > upper ? upper : inner);
        float at = padding.top + (height - (required * k + padding.Vertical())) * alignY;
        if (childControlHeight) {
            it.size.y = required;
        } else {
            it.size.y = it.ownHeight;
            at += (required - it.ownHeight) * alignY;
        }
        // Offsets run down from the top while y points up, hence the subtraction and 1 - pivot.y.
        it.pivotPosition.y = rect.YMax() - at - it.size.y * (1.0f - it.pivot.y) * k;
    }
}

}  // namespace engine
