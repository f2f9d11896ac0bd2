// The vibration code not built yet.
#pragma once
