// TMaxMultiset: values that come and go, of which the greatest is wanted at once; for the far edges of many child
// controls, so that the child on the edge may leave without a count of all the others.
#pragma once

#include <algorithm>
#include <vector>

namespace vcl {

// Two heaps: every value added and every value taken out. The greatest value is the top of the first once the
// tops that match in both are dropped together. Adding and taking out cost logarithmic time, amortised (the taken
// values are cleared away once they make up half), and no allocation of their own beyond the two vectors.
template <class T>
class TMaxMultiset {
 public:
  void Add(T Value) {
    FIn.push_back(Value);
    std::push_heap(FIn.begin(), FIn.end());
  }
  // Takes out one value equal to Value, which must have been added and not yet taken out.
  void Drop(T Value) {
    FOut.push_back(Value);
    std::push_heap(FOut.begin(), FOut.end());
    if (FOut.size() > 64 && 2 * FOut.size() > FIn.size()) Compact();
  }
  // The greatest value held, or Empty when none is.
  T Max(T Empty) {
    while (!FOut.empty() && !FIn.empty() && !(FOut.front() < FIn.front())) {
      std::pop_heap(FIn.begin(), FIn.end());
      FIn.pop_back();
      std::pop_heap(FOut.begin(), FOut.end());
      FOut.pop_back();
    }
    return FIn.empty() ? Empty : FIn.front();
  }
  void Clear() {
    FIn.clear();
    FOut.clear();
  }

 private:
  void Compact() {
    std::sort(FIn.begin(), FIn.end());
    std::sort(FOut.begin(), FOut.end());
    std::vector<T> kept;
    kept.reserve(FIn.size() - FOut.size());
    std::set_difference(FIn.begin(), FIn.end(), FOut.begin(), FOut.end(), std::back_inserter(kept));
    FIn.swap(kept);
    std::make_heap(FIn.begin(), FIn.end());
    FOut.clear();
  }

  std::vector<T> FIn, FOut;
};

}  // namespace vcl
