#pragma once
// A rule a number field keeps for its value to mean anything: a speed, a range or a count is
// never below 0, a share lies from 0 to 1, an angle from 0 to 360. Given at registration,
//
//   r.Register<Watcher>("Watcher").Field("range", &Watcher::range, engine::AtLeast(0));
//
// it is checked as the field is read, so a value that breaks it is a content error at its own
// place in the file ("content/...json:LINE:COL: expected a number of at least 0, found a number
// -2"), at load and in `--check`, and the object never sees it.

#include <string>

namespace engine {

class FieldRule {
public:
    bool Holds(double value) const;
    // "of at least 0", "above 0", "from 0 to 1": follows "a number" in messages.
    std::string Describe() const;

    friend FieldRule AtLeast(double min);
    friend FieldRule Above(double min);
    friend FieldRule Between(double min, double max);

private:
    double min_ = 0;
    double max_ = 0;
    bool minIncluded_ = true;
    bool hasMax_ = false;
};

// value >= min.
FieldRule AtLeast(double min);
// value > min.
FieldRule Above(double min);
// min <= value <= max.
FieldRule Between(double min, double max);

}  // namespace engine
