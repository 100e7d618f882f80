// Keeps the resource library non-empty; the pictures, sounds and word lists are linked in as Qt resources.
namespace morva { int ResourcesAnchor() { return 0; } }
