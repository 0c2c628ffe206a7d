#pragma once
// The application's one xBase engine session, shared by the point table and the program's other
// tables. It is made on first use with the engine's default initialisation and lives until exit.
class Code4;

Code4* GetAppCodebase();
