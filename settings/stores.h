// The settings stores as start-up sees them: the "scrptr" and "defaults" groups of the
// per-user configuration and the SCRPTR and DEFAULTS text files behind them.
//
// `initatoms` reads the stores only through these calls; the exit and the Settings menu
// write through them. The built-in stores report every group and file as absent and write
// nothing, so start-up ends with the built-in defaults; the store code installs its own
// implementation with `setsettingsstores`, and tests install fakes.
#pragma once

class SettingsStores {
 public:
  virtual ~SettingsStores() = default;
  // Reads the "scrptr" group; 1 when the group exists and was read, anything else when absent.
  virtual int readscconfig();
  // Reads the SCRPTR text file; reports its own failures. Whatever happens to the file, the
  // built-in fill patterns and palettes are loaded first and the reference palette is
  // rebuilt at the end.
  virtual void readsc();
  // Reads the "defaults" group; 1 when it exists and was read, anything else when absent.
  virtual int readdefconfig();
  // Reads the DEFAULTS text file; reports its own failures.
  virtual void reddflt();
  // Writes the "defaults" group; 1 on success.
  virtual int writedefconfig();
  // Writes the "scrptr" group (at exit); 1 on success.
  virtual int writescconfig();
  // Write the SCRPTR and DEFAULTS text files (the archive of the Settings menu); they report
  // their own failures.
  virtual void writesc();
  virtual void wrtdflt();
};

// The stores in use: the installed ones, or the built-in absent stores.
SettingsStores& settingsstores();
// Installs `stores` (not owned; nullptr puts the built-in absent stores back).
void setsettingsstores(SettingsStores* stores);

// The part of the SCRPTR readers that does not depend on a store: the built-in fill
// patterns into wxgen.patbits and the built-in palettes (`defltpal`). Called before a store
// is read, so that entries missing from it keep their built-in values.
void loadbuiltinsc();
// The derived state the SCRPTR readers rebuild after reading: the reference palette that
// colour matching searches is the main palette.
void rebuildscstate();
