<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="chapter1" tilewidth="64" tileheight="64" tilecount="80" columns="8">
 <image source="chapter1.png" width="512" height="640"/>
 <tile id="78">
  <properties>
   <property name="road" type="int" value="1"/>
  </properties>
 </tile>
 <tile id="79">
  <properties>
   <property name="road" type="int" value="5"/>
  </properties>
 </tile>
</tileset>
