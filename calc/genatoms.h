// What the calculation steps read of an input atom (type, label, radius) and of a generated
// atom: the input atom it comes from, its coordinates as the view frame holds them, and a
// key set that tells whether an identity key is taken.
#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

// Atom type, label (empty when none) and radius of input atom `inatno` (from 1); 0, "" and
// 0 for a number without an input atom.
int inputtype(int inatno);
const char* inputlabel(int inatno);
double inputradius(int inatno);

// Input atom (from 1) of generated atom g (from 0); 0 when it has none.
int geninatno(int g);
// Atom type, label (empty when none) and radius of generated atom g's input atom.
int gentype(int g);
const char* genlabel(int g);
double genradius(int g);
// The symmetry number of generated atom i (from 0) in listings and labels: the running
// operation count it took from its unit-cell atom; 0 for a number without an atom.
int getsymnumber(int i);

// Coordinates of every generated atom (xyzgen), one row per atom.
std::vector<std::array<double, 3>> genpositions();

// Up to three identity keys as one hashable value.
using KeyTriple = std::array<double, 3>;
struct KeyTripleHash {
  size_t operator()(const KeyTriple& k) const {
    size_t h = std::hash<double>()(k[0]);
    h = h * 1000003u ^ std::hash<double>()(k[1]);
    return h * 1000003u ^ std::hash<double>()(k[2]);
  }
};

// The keys of a centre and two partners, the partners in either order.
inline KeyTriple unorderedkeys(double centre, double a, double b) {
  return {centre, a < b ? a : b, a < b ? b : a};
}

// Bonds whose labels the user turned off (bondel), by their atoms' keys in either order.
class HiddenBonds {
 public:
  HiddenBonds();
  bool contains(double key1, double key2) const {
    return !keys_.empty() && keys_.count(unorderedkeys(0.0, key1, key2)) != 0;
  }

 private:
  std::unordered_set<KeyTriple, KeyTripleHash> keys_;
};

// Identity keys already given in one generated structure.
class KeySet {
 public:
  void insert(double key) { keys_.insert(key); }
  bool contains(double key) const { return keys_.count(key) != 0; }
  void reserve(size_t n) { keys_.reserve(n); }
  // `key` when it is free, else a key of the reserved range above every key the formula
  // makes (9.001e15 + 10 x running number + the last digit of `key`, the centring and
  // inversion code that readers of keys use); the result is taken.
  double take(double key);

 private:
  std::unordered_set<double> keys_;
  long long serial_ = 0;
};
