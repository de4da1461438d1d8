#pragma once
// The bag hint of the game windows: entering a bag shows the main window's bag picture and says
// what a bag stands for; leaving it hides the picture and stops all speech.
void ShowSacInfo();
void HideSacInfo();
