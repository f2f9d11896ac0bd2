// Align Face or Vector: two perpendicular crystal directions, the first brought toward the
// viewer, the second upright. bc.alignhkl holds them interleaved (first(i) in column 0,
// second(i) in column 1); bc.alignmode 0: the first is a face (hkl), 1: a vector [uvw].
#pragma once
#include <string>

// The entries of the dialog.
struct AlignFields {
  int first[3] = {1, 0, 0};
  int second[3] = {0, 0, 1};
  int mode = 0;        // 0 face, 1 vector
  int usedefault = 0;  // 1: the second direction is made from the first
  int system = 0;      // bc.ingensys
};

AlignFields alignfieldsofbc();

// The four labels that follow the mode: above the first triple, the two radio buttons, above
// the second triple.
struct AlignLabels {
  const char* first;
  const char* given;
  const char* fallback;
  const char* second;
};
const AlignLabels& alignlabels(int mode);

// The test at OK: "All indices cannot be zero" for a zero first triple (or a zero given
// second one), "Face and vector must satisfy  hu + kv + lw = 0" when the given pair is not in
// zone; each shown under "Message". True when the entries are accepted.
[[nodiscard]] bool aligncheck(const AlignFields& fields);

// The second direction made from the first: (h 0 0) gives (0 0 h), (h k l) else (0 -l k).
void defaultsecond(const int first[3], int second[3]);

// OK after aligncheck: the entries stored (with the default second direction filled in), the
// turn built by orex and a quarter turn about z, applied once. For the whole structure the
// clinographic turn is then no longer part of the view (wxgen.clinoon 0); a fragment's turn
// is carried into its input frame and leaves the view's clinographic state as it was.
void alignapply(const AlignFields& fields);
