/*
 * Precifix plug-in: the binding for host programs.
 *
 * libprecifix.so exports exactly the five functions below, with C linkage.
 * Load it with dlopen() and look them up with dlsym(); their names and the
 * order of CallProc's arguments are fixed.
 *
 * Texts passed in are NUL-terminated UTF-8. Description() and Category()
 * return a newly allocated, NUL-terminated wide string (wchar_t, UTF-32 on
 * Linux) obtained from malloc(); the caller releases it with free(). They may
 * be called at any time, before and after CallProc, and touch no state.
 *
 * CallProc opens the calculation window:
 *  - ParentWindow is the host's window: the address of a QWidget of the host
 *    process (a Qt host), or a native window id (an X11 window) when no widget
 *    of the process has that address, or 0 for a window of its own (also
 *    what a platform without foreign windows gives). The calculation window
 *    fills the host's widget and follows its size.
 *  - The plug-in calls the host's own export SetLibOpen(HostValue), looked
 *    up in the running executable (link the host with -rdynamic); a host
 *    without it is fine.
 *  - Failures (the database cannot be reached, wrong credentials) are shown in
 *    an information box; CallProc always returns normally.
 *  - Every call opens a new window; windows stay until the library is
 *    unloaded, which destroys them. Closing a window only hides it.
 *  - If the process has no QApplication yet, CallProc creates one; the host
 *    must then let Qt process events (QApplication::exec, or a GLib main
 *    loop, which Qt's event dispatcher shares).
 *  - The folder of dbconfig.ini, precifix.ini and config_columns.ini is the
 *    host executable's folder, or the folder named by the environment
 *    variable PRECIFIX_CONFIG_DIR. OrvekError.log goes to /var/log/precifix
 *    where the package made it, else to $XDG_STATE_HOME/precifix when that is
 *    set, else beside the configuration.
 */
#pragma once

#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

wchar_t* Description(void);  /* "Precifix" */
wchar_t* Category(void);     /* "Cálculos" */
int32_t SelectIcon(void);    /* 1 */
int32_t CategoryIcon(void);  /* 1 */

void CallProc(const char* Caption, uintptr_t ParentWindow, int32_t HostValue, int32_t Unused4,
              const char* DatabaseName, const char* UserName, const char* Password,
              const char* Unused8);

/* The host's export the plug-in calls once per CallProc. */
typedef void (*PrecifixSetLibOpen)(int32_t HostValue);

#ifdef __cplusplus
}
#endif
