// The fixed tables of the space-group library: crystallographic rotations, basis changes,
// Hall translation symbols, lattice centrings, centred-to-primitive matrices, extension codes
// and origin-shift trials. Vectors are in twelfths of the cell edges.
#include "symmetry/sginfo.h"

// The second and third twofold rows are the twofold axes along a and b of a hexagonal basis;
// the classifier reaches the other basis directions by turning a row with the basis changes.
const T_TabXtalRotMx TabXtalRotMx[] = {
    // order, axis, direction, matrix by rows
    {1, {0, 0, 0}, '.', {1, 0, 0, 0, 1, 0, 0, 0, 1}},
    {2, {0, 0, 1}, '=', {-1, 0, 0, 0, -1, 0, 0, 0, 1}},
    {2, {1, 0, 0}, '=', {1, -1, 0, 0, -1, 0, 0, 0, -1}},
    {2, {0, 1, 0}, '=', {-1, 0, 0, -1, 1, 0, 0, 0, -1}},
    {2, {1, 1, 0}, '"', {0, 1, 0, 1, 0, 0, 0, 0, -1}},
    {2, {1, -1, 0}, '\'', {0, -1, 0, -1, 0, 0, 0, 0, -1}},
    {2, {2, 1, 0}, '|', {1, 0, 0, 1, -1, 0, 0, 0, -1}},
    {2, {1, 2, 0}, '\\', {-1, 1, 0, 0, 1, 0, 0, 0, -1}},
    {3, {0, 0, 1}, '=', {0, -1, 0, 1, -1, 0, 0, 0, 1}},
    {3, {1, 1, 1}, '*', {0, 0, 1, 1, 0, 0, 0, 1, 0}},
    {4, {0, 0, 1}, '=', {0, -1, 0, 1, 0, 0, 0, 0, 1}},
    {6, {0, 0, 1}, '=', {1, -1, 0, 1, 0, 0, 0, 0, 1}},
    {0, {0, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

const int RMx_3_111[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
const int RMx_3i111[9] = {0, 1, 0, 0, 0, 1, 1, 0, 0};
const int RMx_4_001[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
const int RMx_4i001[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};

const T_HallTranslation HallTranslations[] = {
    {'n', {6, 6, 6}}, {'a', {6, 0, 0}}, {'b', {0, 6, 0}}, {'c', {0, 0, 6}},
    {'d', {3, 3, 3}}, {'u', {3, 0, 0}}, {'v', {0, 3, 0}}, {'w', {0, 0, 3}},
    {0, {0, 0, 0}},
};

namespace {
const int Tr_P[] = {0, 0, 0};
const int Tr_A[] = {0, 0, 0, 0, 6, 6};
const int Tr_B[] = {0, 0, 0, 6, 0, 6};
const int Tr_C[] = {0, 0, 0, 6, 6, 0};
const int Tr_I[] = {0, 0, 0, 6, 6, 6};
const int Tr_R[] = {0, 0, 0, 8, 4, 4, 4, 8, 8};
const int Tr_S[] = {0, 0, 0, 4, 4, 8, 8, 8, 4};
const int Tr_T[] = {0, 0, 0, 4, 8, 4, 8, 4, 8};
const int Tr_F[] = {0, 0, 0, 0, 6, 6, 6, 0, 6, 6, 6, 0};
}  // namespace

const T_LatticeInfo LI_P = {'P', 1, Tr_P};
const T_LatticeInfo LI_A = {'A', 2, Tr_A};
const T_LatticeInfo LI_B = {'B', 2, Tr_B};
const T_LatticeInfo LI_C = {'C', 2, Tr_C};
const T_LatticeInfo LI_I = {'I', 2, Tr_I};
const T_LatticeInfo LI_R = {'R', 3, Tr_R};
const T_LatticeInfo LI_S = {'S', 3, Tr_S};
const T_LatticeInfo LI_T = {'T', 3, Tr_T};
const T_LatticeInfo LI_F = {'F', 4, Tr_F};

const char LatticeCodes[10] = "PABCFIRST";

const int CCMx_PP[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const int CCMx_AP[9] = {-1, 0, 0, 0, -1, 1, 0, 1, 1};
const int CCMx_BP[9] = {-1, 0, 1, 0, -1, 0, 1, 0, 1};
const int CCMx_CP[9] = {1, 1, 0, 1, -1, 0, 0, 0, -1};
const int CCMx_IP[9] = {0, 1, 1, 1, 0, 1, 1, 1, 0};
const int CCMx_FP[9] = {-1, 1, 1, 1, -1, 1, 1, 1, -1};
const int CCMx_RP_z[9] = {1, 0, 1, -1, 1, 1, 0, -1, 1};
const int CCMx_RP_y[9] = {-1, 1, 1, 1, 1, 0, 0, 1, -1};
const int CCMx_SP_x[9] = {1, 0, 1, 1, -1, 0, 1, 1, -1};
const int CCMx_SP_y[9] = {1, 1, -1, -1, 1, 0, 0, 1, 1};
const int CCMx_TP_x[9] = {1, 0, -1, 1, 1, 0, 1, -1, 1};
const int CCMx_TP_z[9] = {-1, 0, 1, 1, -1, 1, 0, 1, 1};

// Entries 6-8 are aliases of 1, 3, 5; 10-12 of 9; 14-16 of 13; 18-20 of 17 (the lookup
// replaces an alias by its entry).
const char* const Ext_BT_or_UA[] = {
    "abc", "ba-c", "cab", "-cba", "bca", "a-cb",  // 0-5
    "bac", "cba", "acb",                          // 6-8
    "-b", "b-", "bb", "bb",                       // 9-12
    "-c", "c-", "bc", "cb",                       // 13-16
    "-a", "a-", "ba", "ab",                       // 17-20
    "b", "c", "a",                                // 21-23
    nullptr,
};

const int ShiftTable[6] = {0, 1, -1, 2, -2, 3};
