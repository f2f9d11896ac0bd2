// Text files of the American Mineralogist crystal structure database (.amc): one or more
// data sets of a few text lines, a cell line with the space-group symbol, an optional origin
// shift and the atom table, whose columns are found from its header.
#pragma once

// The reader of import code 13. True when a data set was imported; false after Cancel or
// when the data set could not be read.
[[nodiscard]] bool qammin(int noask);
