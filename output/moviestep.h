// Stepping the model between the frames of a rotation or vibration movie. The writer calls
// movie_preloop once, then after every frame it adds (the first included) movie_inloop, which
// moves the model to the next frame and tells whether that frame belongs to the movie, and
// movie_endloop once at the end, which brings the model back. The frame is drawn from the
// model by the ordinary drawing code. One movie at a time: the state of the loop is single.
#pragma once

namespace MovieKind {
inline constexpr int rotation = 0;   // the whole scene turns about an axis of the view
inline constexpr int vibration = 1;  // the atoms move along their input atoms' vectors
inline constexpr int thermal = 2;    // the modes of the modes file (output/thermalmovie.h)
}  // namespace MovieKind

// Before the first frame. Rotation: no angle yet, and the scene as it is kept. Vibration: the
// rest positions and the vectors in the view's frame kept, and the scale fitted to the frame
// of wxgen.moviesizex x moviesizey inches at wxgen.moviedpi and held fixed, centred. False,
// after the message, when the work arrays cannot be had (the movie is then not made and
// nothing has changed).
[[nodiscard]] bool movie_preloop(int kind);
// After a frame: 1 when the model now shows the next frame, 0 when the movie is complete.
// Rotation: wxgen.moviestep degrees further about axis wxgen.movieaxis while the turn stays
// within wxgen.moviemax. Vibration: the phase 2 pi / (moviefps x moviecycle) further, with the
// displacement vect.scale x sin(phase) x vector, until the phase reaches a whole cycle. Any
// other kind: 1, nothing changed.
int movie_inloop(int kind);
// After the last frame: the scene as it was kept, bit for bit, with its shading (rotation);
// the rest positions bit for bit and the scale and centring settings back (vibration).
void movie_endloop(int kind);

// The state of the vibration's phase, for the tests: the sine factor of the frame shown, the
// phase step and the phase of the next frame.
struct MoviePhase {
  double sfac, cinc, cycle;
};
MoviePhase moviephase();
