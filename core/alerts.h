// The bell and the one limit warning of the program.
#pragma once

// Ring the system bell when the "Sounds" preference is on; the two are interchangeable.
void stpeep();
void enpeep();

// "Limit reached for <what>: <n>" (caption "Warning"), after the bell. Callers name the
// table or array and pass the count or limit reached.
void toomany(int n, const char* what);
