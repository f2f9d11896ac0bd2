// The display settings not built yet.
#pragma once
