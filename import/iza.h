// Zeolite framework descriptions of the IZA structure database (.iza): title and material
// name, the space group with the cell on the two lines after it, and the atomic coordinates
// with occupancies and isotropic B.
#pragma once

// The reader of import code 22. True when the file was read to its end; false after Cancel
// or when memory ran out.
[[nodiscard]] bool qiza(int noask);
